// Synthetic menu files for the benchmarks: blocks of a header, 18 items and a blank line.
#pragma once
#include <string>

namespace zarvo::bench {

constexpr int kLinesPerBlock = 20;
constexpr int kItemsPerBlock = kLinesPerBlock - 2;

// A menu file of `lines` lines (a multiple of kLinesPerBlock), every line ended by CR LF.
// The blocks are "[Block 0]" ... "[Block n-1]"; items "Item <b>.<i>".
inline std::string menuText(int lines) {
  std::string text;
  int blocks = lines / kLinesPerBlock;
  for (int b = 0; b < blocks; ++b) {
    text += "[Block " + std::to_string(b) + "]\r\n";
    for (int i = 0; i < kItemsPerBlock; ++i) {
      text += "Item " + std::to_string(b) + "." + std::to_string(i) + "=prog" + std::to_string(i) +
              ".exe, c:\\data\\file" + std::to_string(i) + ".txt\r\n";
    }
    text += "\r\n";
  }
  return text;
}

inline std::string lastBlock(int lines) { return "[Block " + std::to_string(lines / kLinesPerBlock - 1) + "]"; }

inline std::string lastItem(int lines) {
  return "Item " + std::to_string(lines / kLinesPerBlock - 1) + "." + std::to_string(kItemsPerBlock - 1);
}

}  // namespace zarvo::bench
