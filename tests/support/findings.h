// Findings as the tests expect them, and the names their failures print: finding kinds and
// token kinds by name, not by number.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "check/checker.h"
#include "launch/classify.h"

namespace zarvo {

inline const char* tokenKindName(TokenKind kind) {
  switch (kind) {
    case TokenKind::Program: return "Program";
    case TokenKind::Missing: return "Missing";
    case TokenKind::Directory: return "Directory";
    case TokenKind::File: return "File";
  }
  return "(no such token kind)";
}

// GoogleTest prints a TokenKind in a failure with this.
inline void PrintTo(TokenKind kind, std::ostream* out) { *out << tokenKindName(kind); }

namespace check {

inline std::string kindName(Kind kind) {
  switch (kind) {
    case Kind::LoneLineFeed: return "LoneLineFeed";
    case Kind::LoneReturn: return "LoneReturn";
    case Kind::NoFinalLineEnd: return "NoFinalLineEnd";
    case Kind::NulByte: return "NulByte";
    case Kind::LongLine: return "LongLine";
    case Kind::LegacyText: return "LegacyText";
    case Kind::NoTopBlock: return "NoTopBlock";
    case Kind::MissingBlock: return "MissingBlock";
    case Kind::DuplicateHeader: return "DuplicateHeader";
    case Kind::UnusedBlock: return "UnusedBlock";
    case Kind::SpacedHeader: return "SpacedHeader";
    case Kind::EmptyBlock: return "EmptyBlock";
    case Kind::TooDeep: return "TooDeep";
    case Kind::Cycle: return "Cycle";
    case Kind::AfterBlankLine: return "AfterBlankLine";
    case Kind::OutsideBlock: return "OutsideBlock";
    case Kind::TooManyItems: return "TooManyItems";
    case Kind::DuplicateItem: return "DuplicateItem";
    case Kind::LongItemText: return "LongItemText";
    case Kind::LongBlockName: return "LongBlockName";
    case Kind::LongProgram: return "LongProgram";
    case Kind::TooLong: return "TooLong";
    case Kind::SpacesItem: return "SpacesItem";
    case Kind::EmptyValue: return "EmptyValue";
    case Kind::ProgramNotFound: return "ProgramNotFound";
    case Kind::MissingArgument: return "MissingArgument";
    case Kind::UntakenArgument: return "UntakenArgument";
    case Kind::BadQuotes: return "BadQuotes";
    case Kind::UndefinedVariable: return "UndefinedVariable";
    case Kind::NotAProgram: return "NotAProgram";
    case Kind::FolderAsProgram: return "FolderAsProgram";
    case Kind::NoAssociation: return "NoAssociation";
    case Kind::NoSuchDocument: return "NoSuchDocument";
    case Kind::IgnoredArgument: return "IgnoredArgument";
    case Kind::EmptyProgramName: return "EmptyProgramName";
    case Kind::BatchText: return "BatchText";
    case Kind::HiddenName: return "HiddenName";
    case Kind::HiddenText: return "HiddenText";
  }
  return "kind " + std::to_string(static_cast<int>(kind));
}

inline void PrintTo(Kind kind, std::ostream* out) { *out << kindName(kind); }

// A finding a test expects: its line, whether it is a problem, what it is about.
struct ExpectedFinding {
  long line;
  Severity severity;
  Kind kind;
  bool operator==(const ExpectedFinding&) const = default;
};

// The findings of a report, as a test compares them.
inline std::vector<ExpectedFinding> expectedFindings(const Report& report) {
  std::vector<ExpectedFinding> out;
  for (const Finding& f : report.findings) out.push_back({f.line, f.severity, f.kind});
  return out;
}

// One line each, for a failure's message.
inline std::string describe(const std::vector<ExpectedFinding>& findings) {
  std::string out;
  for (const ExpectedFinding& f : findings)
    out += "  line " + std::to_string(f.line) +
           (f.severity == Severity::Problem ? " problem " : " note ") + kindName(f.kind) + "\n";
  return out;
}

}  // namespace check
}  // namespace zarvo
