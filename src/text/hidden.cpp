#include "text/hidden.h"

#include <algorithm>
#include <cstring>

#include "text/utf8.h"

namespace zarvo {

namespace {

// A printable ASCII character, which is never hidden: most characters of most texts.
constexpr bool printableAscii(char c) { return static_cast<unsigned char>(c - 0x20) < 0x5F; }

// The code point of the well-formed sequence of `length` bytes at `text`.
char32_t decode(const unsigned char* text, size_t length) {
  if (length == 1) return text[0];
  char32_t c = text[0] & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) c = (c << 6) | (text[i] & 0x3F);
  return c;
}

// Calls piece(bytes, count, escaped) for each run of `text` as it is written out: characters
// as they stand (a run of them, or a byte that begins no well-formed sequence, which is shown
// as it is), or the escape of a hidden one. The one walk every form of escapeHidden uses.
template <typename Piece>
void forEachPiece(const char* text, Piece piece) {
  if (text == nullptr) return;
  static const char kDigits[] = "0123456789ABCDEF";
  const size_t length = std::strlen(text);
  size_t i = 0;
  size_t run = 0;  // where the characters standing as they are began
  while (i < length) {
    if (printableAscii(text[i])) {
      ++i;
      continue;
    }
    const size_t n = utf8::sequenceLength(text + i, length - i);
    if (n == 0) {
      ++i;
      continue;
    }
    const char32_t c = decode(reinterpret_cast<const unsigned char*>(text + i), n);
    if (hiddenKind(c) == HiddenKind::None) {
      i += n;
      continue;
    }
    if (i > run && !piece(text + run, i - run, false)) return;
    char escape[12] = {'\\', 'u', '{'};
    size_t at = 3;
    int digits = 4;
    while (digits < 6 && (c >> (4 * digits)) != 0) ++digits;
    for (int d = digits - 1; d >= 0; --d) escape[at++] = kDigits[(c >> (4 * d)) & 15];
    escape[at++] = '}';
    if (!piece(escape, at, true)) return;
    i += n;
    run = i;
  }
  if (i > run) piece(text + run, i - run, false);
}

// Whether `text` is printable ASCII only, which holds nothing hidden: most texts are.
bool printableAscii(const std::string& text) {
  for (const char c : text)
    if (!printableAscii(c)) return false;
  return true;
}

}  // namespace

HiddenKind hiddenKind(char32_t c) {
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return HiddenKind::Control;
  if (c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
      (c >= 0x2066 && c <= 0x2069))
    return HiddenKind::Bidirectional;
  if ((c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF) return HiddenKind::Invisible;
  return HiddenKind::None;
}

HiddenKind firstHidden(const char* text) {
  if (text == nullptr) return HiddenKind::None;
  const size_t length = std::strlen(text);
  for (size_t i = 0; i < length;) {
    if (printableAscii(text[i])) {
      ++i;
      continue;
    }
    const size_t n = utf8::sequenceLength(text + i, length - i);
    if (n == 0) {
      ++i;
      continue;
    }
    const HiddenKind kind = hiddenKind(decode(reinterpret_cast<const unsigned char*>(text + i), n));
    if (kind != HiddenKind::None) return kind;
    i += n;
  }
  return HiddenKind::None;
}

bool escapeHidden(char* out, size_t size, const char* text) {
  if (size == 0) return false;
  size_t used = 0;
  bool whole = true;
  forEachPiece(text, [&](const char* bytes, size_t count, bool escaped) {
    if (used + count < size) {
      std::memcpy(out + used, bytes, count);
      used += count;
      return true;
    }
    // What fits of a run, to the end of its last character that fits; an escape is whole.
    for (size_t n; !escaped && count > 0; bytes += n, count -= n) {
      n = std::max<size_t>(1, utf8::sequenceLength(bytes, count));
      if (used + n >= size) break;
      std::memcpy(out + used, bytes, n);
      used += n;
    }
    whole = false;
    return false;
  });
  out[used] = '\0';
  return whole;
}

void appendEscapedHidden(std::string& out, const std::string& text) {
  if (printableAscii(text)) {
    out += text;
    return;
  }
  forEachPiece(text.c_str(), [&](const char* bytes, size_t count, bool) {
    out.append(bytes, count);
    return true;
  });
}

std::string escapeHidden(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  appendEscapedHidden(out, text);
  return out;
}

std::string withoutHidden(const std::string& text) {
  if (printableAscii(text)) return text;
  std::string out;
  out.reserve(text.size());
  forEachPiece(text.c_str(), [&](const char* bytes, size_t count, bool escaped) {
    if (!escaped) out.append(bytes, count);
    return true;
  });
  return out;
}

}  // namespace zarvo
