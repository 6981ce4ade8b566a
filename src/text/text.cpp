/*
 * Copies text into buffers whose size the caller gives, and measures or changes text in place.
 * copyWhole and shortenForDisplay both start from copyBounded and act on its false result: one
 * empties the buffer, the other writes dots over the tail. Nothing is remembered between calls.
 */
#include "text/text.h"

#include <cstring>

#include "text/utf8.h"

namespace zarvo {

bool copyBounded(char* buffer, size_t size, const char* source) {
  // A buffer of no bytes has no room even for the NUL, so nothing is written, and only an empty
  // source counts as fitted.
  if (size == 0) return source == nullptr || *source == '\0';
  if (source == nullptr) source = "";
  if (const void* end = std::memchr(source, '\0', size)) {
    std::memmove(buffer, source, static_cast<size_t>(static_cast<const char*>(end) - source) + 1);
    return true;
  }
  // Cut: between characters, never inside one.
  std::memmove(buffer, source, size - 1);
  buffer[utf8::cutPoint(source, size - 1)] = '\0';
  return false;
}

bool copyWhole(char* buffer, size_t size, const char* source) {
  if (copyBounded(buffer, size, source)) return true;
  if (size > 0) buffer[0] = '\0';
  return false;
}

void shortenForDisplay(char* buffer, size_t size, const char* source) {
  if (copyBounded(buffer, size, source) || size < 4) return;
  // Cut: what fits before the mark, ending between characters, then the mark.
  const size_t keep = utf8::cutPoint(source, size - 4);
  // The four bytes include the literal's NUL: size 8 with "abcdefghij" gives keep 4 and "abcd...",
  // which fills the buffer exactly.
  std::memcpy(buffer + keep, "...", 4);
}

bool copyCharsForDisplay(char* buffer, size_t size, const char* source, size_t maxChars) {
  if (source == nullptr) source = "";
  const size_t keep = utf8::charsPrefix(source, maxChars);
  if (size == 0) return source[0] == '\0';
  // The character limit decides while it leaves room for the NUL, otherwise the byte limit does.
  const size_t fits = keep < size ? keep : utf8::cutPoint(source, size - 1);
  std::memcpy(buffer, source, fits);
  buffer[fits] = '\0';
  return source[fits] == '\0';
}

size_t textLength(const char* text) { return text == nullptr ? 0 : std::strlen(text); }

bool isAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

void upperCaseAscii(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

size_t storedTextLength(const char* data, size_t size) {
  size_t length = 0;
  while (length < size && !endsStoredText(data[length])) ++length;
  return length;
}

}  // namespace zarvo
