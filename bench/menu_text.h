// Synthetic menu files for the benchmarks: blocks of a header, 18 items and a blank line.
#pragma once
#include <string>

namespace zarvo::bench {

constexpr int kLinesPerBlock = 20;
constexpr int kItemsPerBlock = kLinesPerBlock - 2;

// The words of headers and items: ASCII, or with letters of two and three bytes of UTF-8
// so that every line but the blank ones holds non-ASCII text.
inline std::string blockWord(bool utf8) { return utf8 ? "Bl\xC3\xB6" "ck \xE6\x97\xA5" : "Block"; }
inline std::string itemWord(bool utf8) { return utf8 ? "\xC3\x8Dtem \xE6\x9C\xAC" : "Item"; }

// A menu file of `lines` lines (a multiple of kLinesPerBlock), every line ended by CR LF.
// The blocks are "[Block 0]" ... "[Block n-1]"; items "Item <b>.<i>" (with `utf8`, the
// words of blockWord and itemWord).
inline std::string menuText(int lines, bool utf8 = false) {
  std::string text;
  int blocks = lines / kLinesPerBlock;
  for (int b = 0; b < blocks; ++b) {
    text += "[" + blockWord(utf8) + " " + std::to_string(b) + "]\r\n";
    for (int i = 0; i < kItemsPerBlock; ++i) {
      text += itemWord(utf8) + " " + std::to_string(b) + "." + std::to_string(i) + "=prog" + std::to_string(i) +
              ".exe, c:\\data\\file" + std::to_string(i) + ".txt\r\n";
    }
    text += "\r\n";
  }
  return text;
}

inline std::string lastBlock(int lines, bool utf8 = false) {
  return "[" + blockWord(utf8) + " " + std::to_string(lines / kLinesPerBlock - 1) + "]";
}

inline std::string lastItem(int lines, bool utf8 = false) {
  return itemWord(utf8) + " " + std::to_string(lines / kLinesPerBlock - 1) + "." + std::to_string(kItemsPerBlock - 1);
}

}  // namespace zarvo::bench
