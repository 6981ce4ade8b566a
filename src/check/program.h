// The checker as a command: its arguments, which menu file it checks, what it prints and
// its exit code. zarvocheck.exe only hands over its arguments and prints the two texts.
#pragma once
#include <string>
#include <vector>

namespace zarvo::check {

// Exit codes.
constexpr int kExitClean = 0;       // no problem (notes allowed)
constexpr int kExitProblems = 1;    // at least one problem
constexpr int kExitUnreadable = 2;  // the file cannot be read, or the arguments are wrong

// Runs `zarvocheck [--explain] [--from DIR] [--name NAME] [FILE]` or `zarvocheck --version`
// with `arguments` (without the program's own name): `out` gets the findings and the
// summary (or the version), `err` what stopped the check.
int runChecker(const std::vector<std::string>& arguments, std::string& out, std::string& err);

}  // namespace zarvo::check
