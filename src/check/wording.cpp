/*
 * Puts together the text of findings. Quoted and parenthesised texts go through says(), which
 * reserves room and then has each Piece append itself, escaping where its form asks for it.
 * Message patterns take another path: filledIn() puts the argument in first, then quotes the whole
 * if asked. No state is kept between calls.
 */
#include "check/wording.h"

#include "platform/resources.h"
#include "text/hidden.h"
#include "text/utf8.h"

namespace zarvo::check {

std::string quoted(const std::string& text) { return says({inQuotes(text)}); }

std::string inParentheses(const std::string& text) {
  return text.empty() ? std::string() : says({" (", text, ")"});
}

// Quoted and Printable read through whole_, a pointer to the caller's string, so that string must
// live until says() returns. A temporary made within the same call does.
void Piece::appendTo(std::string& out) const {
  switch (form_) {
    case Form::AsIs: out += text_; return;
    case Form::Quoted:
      out += '"';
      appendEscapedHidden(out, *whole_);
      out += '"';
      return;
    case Form::Printable: appendEscapedHidden(out, *whole_); return;
  }
}

std::string says(std::initializer_list<Piece> pieces) {
  size_t room = 0;
  for (const Piece& piece : pieces) room += piece.size();
  std::string text;
  text.reserve(room);  // an escape makes a text longer, which is rare
  for (const Piece& piece : pieces) piece.appendTo(text);
  return text;
}

std::string quotedStart(const std::string& text) {
  const size_t start = utf8::charsPrefix(text.c_str(), kShownStart);
  if (start == text.size()) return quoted(text);
  // The quotes are written by hand because inQuotes() would close them before the dots.
  return says({"\"", shown(text.substr(0, start)), "...\""});
}

std::string number(long n) { return std::to_string(n); }

std::string linesText(long first, long last) {
  return last > first ? "lines " + number(first) + "-" + number(last) : "line " + number(first);
}

namespace {

// `pattern` with `argument` in place of its "%s", quoted and printable when `quote` is set.
std::string filledIn(const char* pattern, const std::string& argument, bool quote) {
  std::string text = pattern;
  size_t at = text.find("%s");
  // Only the first "%s" is replaced, and one inside the argument stays as text. Quoting follows,
  // so that the argument is escaped along with the pattern.
  if (at != std::string::npos) text.replace(at, 2, argument);
  return quote ? quoted(text) : text;
}

}  // namespace

std::string message(const char* pattern, const std::string& argument) {
  return filledIn(pattern, argument, true);
}

std::string messageText(uint16_t id, const std::string& argument, bool quote) {
  char pattern[256];
  loadMessageText(id, pattern, sizeof pattern);
  return filledIn(pattern, argument, quote);
}

std::string quoteProblem(ProgramList::Status status) {
  switch (status) {
    case ProgramList::Status::Unclosed:
      return "a quote in the value is not closed";
    case ProgramList::Status::TextAfterQuote:
      return "a closing quote in the value is followed by text, not by a comma or a space";
    case ProgramList::Status::Ok:
      // Ok leaves the switch for the last text, which concerns what a name holds, not how the
      // quotes are closed.
      break;
  }
  return "a name with a space also holds a quote, so no command line can carry it whole";
}

std::string printable(const std::string& text) { return escapeHidden(text); }

std::string showName(uint16_t showCommand) {
  switch (showCommand) {
    case kShowNormal: return "normal";
    case kShowMinimized: return "minimized";
    case kShowMaximized: return "maximized";
    case kShowShown: return "shown";
    case kShowMinimizedNoActivate: return "minimized without activation";
    default: return "show command " + std::to_string(showCommand);
  }
}

}  // namespace zarvo::check
