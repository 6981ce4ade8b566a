// zarvocheck.exe: says what is wrong with a menu file, line by line, and with --explain what
// each item would start.
#include <cstdio>
#include <string>
#include <vector>

#include "check/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string out, err;
  const int code = zarvo::check::runChecker(arguments, out, err);
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
  std::fputs(err.c_str(), stderr);
  return code;
}
