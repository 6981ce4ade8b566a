// The menu file's line rule, one line at a time over a string: from each line's start at
// most size - 1 bytes are looked at, cut at the first NUL, and the line runs to the first
// CR LF among them; where there is none, no line is left. With `badFrom` set, a read that
// reaches past that offset fails, and so no line is left where the look would. What
// readLine and the buffered reader must both give, whatever the bytes.
//
// readerLines is the buffered reader's view of the same bytes: the file's start decides
// how they are read (a UTF-8 mark is passed; after a UTF-16 mark the same rule runs over
// units and each line is converted to UTF-8), and a byte line that is not UTF-8 is
// converted from the legacy code page, by the program's own checks and conversions.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "menufile/line_reader.h"
#include "platform/codepage.h"
#include "text/utf8.h"

namespace zarvo::model {

struct Line {
  size_t start;  // offset of the line's first byte in the file
  std::string text;
};

inline std::vector<Line> lines(const std::string& bytes, int size, long badFrom = -1) {
  std::vector<Line> out;
  if (size < 3) return out;
  size_t position = 0;
  while (position < bytes.size()) {
    std::string window = bytes.substr(position, static_cast<size_t>(size) - 1);
    if (badFrom >= 0 && static_cast<long>(position + window.size()) > badFrom) break;
    window = window.substr(0, window.find('\0'));
    const size_t crlf = window.find("\r\n");
    if (crlf == std::string::npos) break;
    out.push_back({position, window.substr(0, crlf)});
    position += crlf + 2;
  }
  return out;
}

// The buffered reader's lines for a chunk of `capacity` bytes (readLine's `size` already
// limited to capacity + 1 by the caller, as for lines()).
inline std::vector<Line> readerLines(const std::string& bytes, int size, int capacity,
                                     long badFrom = -1, int codePage = zarvo::legacyCodePage()) {
  std::vector<Line> out;
  if (size < 3) return out;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const bool little = bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE;
  const bool big = bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF;
  if (little || big) {
    const size_t window = 2 * static_cast<size_t>(std::min(size - 1, capacity / 2));
    if (window < 4 || size > zarvo::kMaxConvertedSize) return out;
    size_t position = 2;
    while (position < bytes.size()) {
      const std::string stored = bytes.substr(position, window);
      if (badFrom >= 0 && static_cast<long>(position + stored.size()) > badFrom) break;
      std::u16string units;
      for (size_t i = 0; i + 1 < stored.size(); i += 2) {
        const unsigned a = static_cast<unsigned char>(stored[i]), b = static_cast<unsigned char>(stored[i + 1]);
        units.push_back(static_cast<char16_t>(little ? a | b << 8 : a << 8 | b));
      }
      units = units.substr(0, units.find(u'\0'));
      const size_t crlf = units.find(u"\r\n");
      if (crlf == std::u16string::npos) break;
      char text[3 * zarvo::kMaxConvertedSize];
      zarvo::utf8::fromUtf16(units.data(), crlf, text, sizeof text);
      out.push_back({position, text});
      position += 2 * (crlf + 2);
    }
    return out;
  }
  // The mark is the file's first three bytes, whatever the line's look or the chunk's size.
  const size_t mark = bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF ? 3 : 0;
  // A bad spot inside the mark fails the very first read, as one at the start would.
  const long badAfterMark = badFrom < 0 ? -1 : std::max(0L, badFrom - static_cast<long>(mark));
  for (Line line : lines(bytes.substr(mark), size, badAfterMark)) {
    line.start += mark;
    if (!zarvo::utf8::isValid(line.text.data(), line.text.size()) && codePage != zarvo::kUtf8CodePage &&
        line.text.size() < static_cast<size_t>(zarvo::kMaxConvertedSize)) {
      char text[3 * zarvo::kMaxConvertedSize];
      if (zarvo::legacyToUtf8(codePage, line.text.data(), static_cast<int>(line.text.size()), text,
                              sizeof text) >= 0)
        line.text = text;
    }
    out.push_back(line);
  }
  return out;
}

inline std::vector<std::string> texts(const std::vector<Line>& lines) {
  std::vector<std::string> out;
  for (const Line& line : lines) out.push_back(line.text);
  return out;
}

}  // namespace zarvo::model
