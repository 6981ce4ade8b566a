// Characters that change how a name reads without being seen: a name holding one can look
// exactly like another ("Note\u{200B}pad" and "Notepad") or read backwards past a
// right-to-left override. Zarvo keeps such names as written; what it tells about them
// shows each of these characters escaped, so that what is read is what is there.
#pragma once
#include <cstddef>
#include <string>

namespace zarvo {

enum class HiddenKind : unsigned char {
  None,
  Bidirectional,  // U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069
  Invisible,      // U+200B-U+200D, U+2060, U+FEFF (a byte-order mark inside a text)
  Control,        // C0 (U+0000-U+001F), U+007F, C1 (U+0080-U+009F)
};

// What kind of hidden character the code point `c` is.
HiddenKind hiddenKind(char32_t c);

// The first hidden character of the UTF-8 `text`, or None. A byte that begins no
// well-formed sequence is not one (it is shown as it is).
HiddenKind firstHidden(const char* text);

inline bool holdsHidden(const char* text) { return firstHidden(text) != HiddenKind::None; }

// `text` with each hidden character written as \u{XXXX} (at least four upper-case hex
// digits), everything else as it is, into `out` of `size` bytes. Returns false when it did
// not fit: `out` then holds the longest start that ends between characters and escapes.
bool escapeHidden(char* out, size_t size, const char* text);

template <size_t N>
bool escapeHidden(char (&out)[N], const char* text) {
  return escapeHidden(out, N, text);
}

// escapeHidden, whole, for text of any length; or added to the end of `out`.
std::string escapeHidden(const std::string& text);
void appendEscapedHidden(std::string& out, const std::string& text);

// `text` without its hidden characters: what it looks like on a screen.
std::string withoutHidden(const std::string& text);

}  // namespace zarvo
