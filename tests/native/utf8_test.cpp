// UTF-8 sequences: what is well-formed, how characters and UTF-16 units are counted, and
// where a text shown cut may end.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zarvo::utf8 {
namespace {

TEST(Utf8, SequenceLengthsOfWellFormedAndMalformedBytes) {
  struct Row {
    const char* what;
    std::string bytes;
    size_t length;  // of the sequence at the start; 0: not well-formed
  } rows[] = {
      {"ASCII", "A", 1},
      {"two bytes (u umlaut)", "\xC3\xBC", 2},
      {"three bytes (CJK)", "\xE6\x97\xA5", 3},
      {"four bytes (emoji)", "\xF0\x9F\x98\x80", 4},
      {"lowest two-byte", "\xC2\x80", 2},
      {"highest code point", "\xF4\x8F\xBF\xBF", 4},
      {"overlong two-byte", "\xC0\xAF", 0},
      {"overlong C1", "\xC1\xBF", 0},
      {"overlong three-byte", "\xE0\x80\xAF", 0},
      {"overlong four-byte", "\xF0\x80\x80\xAF", 0},
      {"surrogate", "\xED\xA0\x80", 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"F5 lead", "\xF5\x80\x80\x80", 0},
      {"stray continuation", "\x80", 0},
      {"cut short", "\xE6\x97", 0},
      {"continuation replaced by ASCII", "\xE6\x41\x41", 0},
      {"1252 u umlaut", "\xFC", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(sequenceLength(row.bytes.data(), row.bytes.size()), row.length);
    EXPECT_EQ(isValid(row.bytes.data(), row.bytes.size()), row.length == row.bytes.size());
  }
  // Never reads past what it is given: the whole sequence must be available.
  EXPECT_EQ(sequenceLength("\xF0\x9F\x98\x80", 3), 0u);
  EXPECT_EQ(sequenceLength("A", 0), 0u);
}

TEST(Utf8, CountsCharactersAndUtf16Units) {
  struct Row {
    const char* text;
    size_t chars, units;
  } rows[] = {
      {"", 0, 0},
      {"J\xC3\xBCrgen", 6, 6},
      {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3, 3},
      {"a\xF0\x9F\x98\x80" "b", 3, 4},
      {"\xFC\xFC", 2, 2},  // bytes of no sequence count one each
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(charCount(row.text), row.chars);
    EXPECT_EQ(utf16Units(row.text), row.units);
  }
  EXPECT_EQ(charCount(nullptr), 0u);
}

TEST(Utf8, CutsOnlyBetweenCharacters) {
  const char* text = "a\xC3\xBC\xE6\x97\xA5\xF0\x9F\x98\x80";  // 1 + 2 + 3 + 4 bytes
  struct Row {
    size_t maxBytes, cut;
  } rows[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {5, 3}, {6, 6}, {9, 6}, {10, 10}, {99, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.maxBytes);
    EXPECT_EQ(cutPoint(text, row.maxBytes), row.cut);
  }
}

}  // namespace
}  // namespace zarvo::utf8
