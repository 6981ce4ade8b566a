// The wording of findings: how texts, numbers, line ranges and Zarvo's own messages are
// written in what the checker says, and the one way a finding is added to a report.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "check/checker.h"
#include "menufile/program_list.h"

namespace zarvo::check {

// Characters of a long text shown in a finding.
constexpr size_t kShownStart = 40;

std::string quoted(const std::string& text);

// A piece of a finding's text: written as it stands, or as quoted() or printable() write it
// (inQuotes, shown).
class Piece {
 public:
  Piece(const char* text) : text_(text) {}
  Piece(const std::string& text) : text_(text) {}
  Piece(std::string_view text) : text_(text) {}

  size_t size() const { return text_.size() + (form_ == Form::Quoted ? 2 : 0); }
  void appendTo(std::string& out) const;

 private:
  enum class Form : uint8_t { AsIs, Quoted, Printable };
  Piece(const std::string& text, Form form) : text_(text), whole_(&text), form_(form) {}
  friend Piece inQuotes(const std::string& text);
  friend Piece shown(const std::string& text);

  std::string_view text_;
  const std::string* whole_ = nullptr;  // the text to escape, for Quoted and Printable
  Form form_ = Form::AsIs;
};

inline Piece inQuotes(const std::string& text) { return Piece(text, Piece::Form::Quoted); }
inline Piece shown(const std::string& text) { return Piece(text, Piece::Form::Printable); }

// A finding's text, its pieces one after another, made in one go.
std::string says(std::initializer_list<Piece> pieces);

// " (text)", or "" for no text: an aside that may be missing.
std::string inParentheses(const std::string& text);

// The start of a long text, for telling which one is meant.
std::string quotedStart(const std::string& text);

std::string number(long n);

// "line 3" or "lines 3-5".
std::string linesText(long first, long last);

// A message of the table as Zarvo shows it, `argument` in place of its %s.
std::string message(const char* pattern, const std::string& argument);

// The message table's text `id` as Zarvo shows it, `argument` in place of its %s; quoted
// and printable unless `quote` is false.
std::string messageText(uint16_t id, const std::string& argument, bool quote = true);

// What is wrong with the quotes of a list the launch refuses for them.
std::string quoteProblem(ProgramList::Status status);

inline void addFinding(Report& report, long line, Severity severity, Kind kind, std::string text) {
  report.findings.push_back({line, severity, kind, std::move(text)});
}

}  // namespace zarvo::check
