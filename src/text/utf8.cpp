#include "text/utf8.h"

#include <cstdint>
#include <cstring>

namespace zarvo::utf8 {

MarkAtStart markAtStart(const char* bytes, size_t available) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  if (available >= kMarkLength && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    return {Mark::Utf8, kMarkLength};
  if (available >= 2 && b[0] == 0xFF && b[1] == 0xFE) return {Mark::Utf16Le, 2};
  if (available >= 2 && b[0] == 0xFE && b[1] == 0xFF) return {Mark::Utf16Be, 2};
  return {};
}

size_t sequenceLength(const char* text, size_t available) {
  if (available == 0) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(text);
  unsigned char lead = b[0];
  if (lead < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;  // a continuation byte, C0, C1 or F5-FF
  }
  if (available < length) return 0;
  if (b[1] < low || b[1] > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (b[i] < 0x80 || b[i] > 0xBF) return 0;
  }
  return length;
}

namespace {

// Whether the next eight of `available` bytes are plain ASCII, the most of any menu file:
// they are then taken in one step.
bool eightAscii(const char* text, size_t available) {
  uint64_t word;
  return available >= 8 && (std::memcpy(&word, text, 8), (word & 0x8080808080808080u) == 0);
}

}  // namespace

bool isValid(const char* text, size_t length) {
  size_t i = 0;
  while (i < length) {
    if (eightAscii(text + i, length - i)) {
      i += 8;
      continue;
    }
    size_t n = sequenceLength(text + i, length - i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

namespace {

// Steps through `text` a character at a time, adding `wide` for a character past U+FFFF.
size_t countChars(std::string_view text, size_t wide) {
  size_t length = text.size(), count = 0, i = 0;
  while (i < length) {
    if (eightAscii(text.data() + i, length - i)) {  // a character a byte
      i += 8;
      count += 8;
      continue;
    }
    size_t n = sequenceLength(text.data() + i, length - i);
    if (n == 0) n = 1;
    count += n == 4 ? wide : 1;
    i += n;
  }
  return count;
}

}  // namespace

size_t charCount(const char* text) { return text != nullptr ? countChars(text, 1) : 0; }
size_t charCount(std::string_view text) { return countChars(text, 1); }

size_t utf16Units(const char* text) { return text != nullptr ? countChars(text, 2) : 0; }

bool utf16UnitsAtMost(const char* text, size_t units) {
  // No character takes fewer bytes than UTF-16 units (a byte that begins no sequence is one).
  return text == nullptr || strnlen(text, units + 1) <= units || countChars(text, 2) <= units;
}

size_t cutPoint(const char* text, size_t maxBytes) {
  if (text == nullptr) return 0;
  size_t length = std::strlen(text), i = 0;
  while (i < length) {
    size_t n = sequenceLength(text + i, length - i);
    if (n == 0) n = 1;
    if (i + n > maxBytes) break;
    i += n;
  }
  return i;
}

size_t cutEnd(const char* text, size_t length) {
  size_t lead = length;
  while (lead > 0 && length - lead < kMaxBytesPerChar - 1 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
    --lead;
  if (lead == 0) return length;
  const unsigned char first = static_cast<unsigned char>(text[lead - 1]);
  // A lead byte whose whole sequence would have been longer than what is left of it.
  const size_t wanted = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  return wanted > length - lead + 1 && first >= 0xC2 && first <= 0xF4 ? lead - 1 : length;
}

size_t charsPrefix(const char* text, size_t maxChars) {
  if (text == nullptr) return 0;
  size_t length = std::strlen(text), i = 0;
  for (size_t chars = 0; i < length && chars < maxChars; ++chars) {
    size_t n = sequenceLength(text + i, length - i);
    i += n == 0 ? 1 : n;
  }
  return i;
}

int fromUtf16(const char16_t* units, size_t count, char* out, size_t capacity) {
  if (capacity == 0) return -1;
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    char32_t c = units[i];
    if (c < 0x80 && at + 1 < capacity) {  // ASCII, the most of any text, as it is
      out[at++] = static_cast<char>(c);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    unsigned char bytes[4];
    size_t n;
    if (c < 0x80) {
      bytes[0] = static_cast<unsigned char>(c);
      n = 1;
    } else if (c < 0x800) {
      bytes[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
      bytes[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      n = 2;
    } else if (c < 0x10000) {
      bytes[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
      bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      bytes[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      n = 3;
    } else {
      bytes[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
      bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      bytes[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      bytes[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      n = 4;
    }
    if (at + n >= capacity) {
      out[0] = '\0';
      return -1;
    }
    std::memcpy(out + at, bytes, n);
    at += n;
  }
  out[at] = '\0';
  return static_cast<int>(at);
}

}  // namespace zarvo::utf8
