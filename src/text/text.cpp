#include "text/text.h"

#include <cstring>

namespace zarvo {

bool copyBounded(char* buffer, size_t size, const char* source) {
  if (size == 0) return source == nullptr || *source == '\0';
  if (source == nullptr) source = "";
  size_t i = 0;
  for (; i + 1 < size && source[i] != '\0'; ++i) buffer[i] = source[i];
  buffer[i] = '\0';
  return source[i] == '\0';
}

bool copyWhole(char* buffer, size_t size, const char* source) {
  if (copyBounded(buffer, size, source)) return true;
  if (size > 0) buffer[0] = '\0';
  return false;
}

void shortenForDisplay(char* buffer, size_t size, const char* source) {
  if (copyBounded(buffer, size, source) || size < 4) return;
  // Cut: the last three characters that fitted give way to the mark.
  for (size_t i = size - 4; i < size - 1; ++i) buffer[i] = '.';
}

size_t textLength(const char* text) { return text == nullptr ? 0 : std::strlen(text); }

void upperCaseAscii(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

}  // namespace zarvo
