// The wording of findings: how texts, numbers, line ranges and Zarvo's own messages are
// written in what the checker says, and the one way a finding is added to a report.
#pragma once
#include <string>

#include "check/checker.h"
#include "menufile/program_list.h"

namespace zarvo::check {

// Characters of a long text shown in a finding.
constexpr size_t kShownStart = 40;

std::string quoted(const std::string& text);

// The start of a long text, for telling which one is meant.
std::string quotedStart(const std::string& text);

std::string number(long n);

// "line 3" or "lines 3-5".
std::string linesText(long first, long last);

// A message of the table as Zarvo shows it, `argument` in place of its %s.
std::string message(const char* pattern, const std::string& argument);

// What is wrong with the quotes of a list the launch refuses for them.
std::string quoteProblem(ProgramList::Status status);

inline void addFinding(Report& report, long line, Severity severity, Kind kind, std::string text) {
  report.findings.push_back({line, severity, kind, std::move(text)});
}

}  // namespace zarvo::check
