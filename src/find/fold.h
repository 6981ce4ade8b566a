// Names as the find compares them: folded once (platform/fold.h), with the starts of their
// words and their initials.
#pragma once
#include <string>
#include <string_view>

namespace zarvo::find {

// `text` folded for finding: letter case, accents and widths ignored as the system ignores
// them.
std::string folded(std::string_view text);
// The same, added to the end of `out`.
void appendFolded(std::string_view text, std::string& out);

// Whether a word of `folded` begins at byte `at`: at the start, or after a space or other
// ASCII character that is neither a letter nor a digit. Letters of other scripts are
// letters.
inline bool separatorByte(unsigned char c) {
  return c < 0x80 && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}
inline bool wordStartsAt(std::string_view folded, size_t at) {
  if (at >= folded.size() || separatorByte(static_cast<unsigned char>(folded[at]))) return false;
  return at == 0 || separatorByte(static_cast<unsigned char>(folded[at - 1]));
}

// The first character of each word of `folded`, in order ("media player" -> "mp").
std::string initialsOf(std::string_view folded);
// The same, added to the end of `out`.
void appendInitials(std::string_view folded, std::string& out);

}  // namespace zarvo::find
