// Bounded text helpers. Every copy into a fixed buffer goes through these: nothing is
// ever written past a buffer, and the result is always NUL-terminated.
//
// Never cut what is used. A name, a path or a command line that does not fit its buffer
// is refused, never cut: a cut item text can be another item's whole text, a cut program
// name starts some other program, a cut path opens some other file. So there are two
// copies, and each call site says which it means:
//   copyWhole       the text is going to be looked up, opened or launched: it fits whole
//                   or the copy is refused (the buffer is then empty) and the caller tells
//                   the user instead of acting on it;
//   copyForDisplay  the text is only shown (a title, a message): it may be cut.
// The platform layer's calls that cut by contract, as the system calls they stand for do
// (a current directory, a list item's text, a profile value), use copyBounded; callers
// of those check lengths themselves. menufile/limits.h names each capacity and what
// happens past it.
#pragma once
#include <cstddef>
#include <string_view>

namespace zarvo {

// The end-of-file mark of old editors (Ctrl-Z, byte 26): a text stored in a file or a
// resource ends at it or at a NUL, whichever comes first.
constexpr char kEndOfFileMark = 26;
constexpr bool endsStoredText(char c) { return c == '\0' || c == kEndOfFileMark; }

// The length of the stored text in the `size` bytes at `data`: up to its first NUL or
// end-of-file mark, all `size` bytes when it has neither.
size_t storedTextLength(const char* data, size_t size);

// Copies the whole of `source` into `buffer` of `size` bytes, or refuses: false, with the
// buffer holding "". A null source copies "".
[[nodiscard]] bool copyWhole(char* buffer, size_t size, const char* source);

template <size_t N>
[[nodiscard]] bool copyWhole(char (&buffer)[N], const char* source) {
  return copyWhole(buffer, N, source);
}

// Copies `source` into `buffer` of `size` bytes, cut to at most size - 1 bytes, ending
// between UTF-8 characters (never inside one). Returns true when the whole of it fitted.
// A null source copies "".
bool copyBounded(char* buffer, size_t size, const char* source);

template <size_t N>
bool copyBounded(char (&buffer)[N], const char* source) {
  return copyBounded(buffer, N, source);
}

// copyBounded, for text that is only shown.
inline bool copyForDisplay(char* buffer, size_t size, const char* source) {
  return copyBounded(buffer, size, source);
}

template <size_t N>
bool copyForDisplay(char (&buffer)[N], const char* source) {
  return copyForDisplay(buffer, N, source);
}

// copyForDisplay of at most the first `maxChars` characters of `source`. Returns true when
// the whole of it was copied.
bool copyCharsForDisplay(char* buffer, size_t size, const char* source, size_t maxChars);

template <size_t N>
bool copyCharsForDisplay(char (&buffer)[N], const char* source, size_t maxChars) {
  return copyCharsForDisplay(buffer, N, source, maxChars);
}

// copyForDisplay that shows a cut: text that does not fit keeps what fits of it in size - 4
// bytes, ending between characters, and ends in "...". For a name shown in place of one that could not be used.
void shortenForDisplay(char* buffer, size_t size, const char* source);

template <size_t N>
void shortenForDisplay(char (&buffer)[N], const char* source) {
  shortenForDisplay(buffer, N, source);
}

// Length of `text`, a null pointer counting as "".
size_t textLength(const char* text);

// Whether `text` is ASCII throughout (every byte below 0x80).
bool isAscii(std::string_view text);

// Upper-cases the letters a-z of `text` in place; other characters are unchanged.
void upperCaseAscii(char* text);

// Whether `text` fits a buffer of `capacity` characters (plus its NUL).
inline bool fitsCapacity(const char* text, size_t capacity) { return textLength(text) <= capacity; }

}  // namespace zarvo
