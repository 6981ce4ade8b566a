// Bounded text helpers. Every copy into a fixed buffer goes through these: nothing is
// ever written past a buffer, and the result is always NUL-terminated.
#pragma once
#include <cstddef>

namespace zarvo {

// Copies `source` into `buffer` of `size` bytes, cut to size - 1 characters.
// Returns true when the whole of `source` fitted. A null source copies "".
bool copyText(char* buffer, size_t size, const char* source);

template <size_t N>
bool copyText(char (&buffer)[N], const char* source) {
  return copyText(buffer, N, source);
}

// Length of `text`, a null pointer counting as "".
size_t textLength(const char* text);

// Upper-cases the letters a-z of `text` in place; other characters are unchanged.
void upperCaseAscii(char* text);

// Whether `text` fits a buffer of `capacity` characters (plus its NUL).
inline bool fitsCapacity(const char* text, size_t capacity) { return textLength(text) <= capacity; }

}  // namespace zarvo
