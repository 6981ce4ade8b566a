// The menu file's line rule, one line at a time over a string: from each line's start at
// most size - 1 bytes are looked at, cut at the first NUL, and the line runs to the first
// CR LF among them; where there is none, no line is left. With `badFrom` set, a read that
// reaches past that offset fails, and so no line is left where the look would. What
// readLine and the buffered reader must both give, whatever the bytes.
#pragma once
#include <string>
#include <vector>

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

inline std::vector<std::string> texts(const std::vector<Line>& lines) {
  std::vector<std::string> out;
  for (const Line& line : lines) out.push_back(line.text);
  return out;
}

}  // namespace zarvo::model
