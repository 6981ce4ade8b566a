// zarvocheck.exe: says what is wrong with a menu file, line by line, and with --explain what
// each item would start.
#include <cstdio>
#include <string>
#include <vector>

#include "check/program.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string out, err;
  const int code = zarvo::check::runChecker(arguments, out, err);
  // The findings are UTF-8, as the menu file's names are: the console shows them so while
  // they are written, and is put back after.
  const unsigned previous = zarvo::useUtf8Console();
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
  std::fputs(err.c_str(), stderr);
  std::fflush(stderr);
  zarvo::restoreConsole(previous);
  return code;
}
