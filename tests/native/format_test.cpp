/*
 * Exercises a printf-like formatter by its text, its returned count and the bytes around its
 * output. The table tests run through build(), which formats into a filled local buffer and keeps
 * the outcome beside the expectation in a Case, and a loop then compares them under the row's
 * name. The other tests use buffers of their own, because there the size, a guard byte or a stored
 * count is the point. The tests share no state.
 */
#include "text/format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zarvo {
namespace {

// The result is a std::string because build() formats into a local array that is gone once it
// returns.
struct Case {
  const char* name;
  std::string result;
  int count;
  std::string expected;
};

template <typename... Args>
Case build(const char* name, const char* pattern, const std::string& expected, const Args&... args) {
  char out[128];
  // A result left without its terminator runs on into the 0xcc bytes when it is copied to a
  // string, so the row fails.
  std::memset(out, 0xcc, sizeof out);
  int count = format(out, pattern, args...);
  return {name, out, count, expected};
}

TEST(Format, ConversionTable) {
  const int16_t minusFive = -5;
  // Argument types are part of each row: without l a conversion takes 16 bits, so the int 65535
  // prints as -1 under %d. A negative star width means left-aligned, and a minus flag before it
  // turns that back: "%-*s|" with -5 gives "   ab|". Zero padding follows the alignment too, so
  // "%-03d" makes 7 into "700".
  const Case cases[] = {
      build("brackets", "[%s]", "[Menu 2]", "Menu 2"),
      build("command tail", " %s\r", " abcd\r", "abcd"),
      build("left pad", "%-6s|", "ab    |", "ab"),
      build("right pad", "%6s|", "    ab|", "ab"),
      build("precision", "%.2s", "ab", "abcdef"),
      build("percent", "100%%", "100%"),
      build("minus then zero", "%-03d", "700", int16_t{7}),
      build("zero pad before minus", "%05d", "000-5", minusFive),
      build("radix 2", "%B2u", "101", uint16_t{5}),
      build("radix 36", "%B36u", "z", uint16_t{35}),
      build("hex", "%x", "ff", uint16_t{255}),
      build("hex 16-bit top bit", "%x", "ffff", int16_t{-1}),
      build("hex long", "%lx", "deadbeef", uint32_t{0xdeadbeef}),
      build("signed 16", "%d", "-32768", int16_t{-32768}),
      build("unsigned 16", "%u", "65535", int16_t{-1}),
      build("16-bit slot of an int", "%d", "-1", 65535),
      build("long", "%ld", "-100000", int32_t{-100000}),
      build("long unsigned", "%lu", "4294967295", uint32_t{0xffffffff}),
      build("i is d", "%i", "42", int16_t{42}),
      build("star width", "%*s|", "   ab|", int16_t{5}, "ab"),
      build("negative star", "%*s|", "ab   |", int16_t{-5}, "ab"),
      build("minus negates star", "%-*s|", "   ab|", int16_t{-5}, "ab"),
      build("star precision", "%.*s", "abc", int16_t{3}, "abcdef"),
      build("far and near", "%Fs %Ns %FNs", "a b c", "a", "b", "c"),
      build("negative in radix 2", "%B2d", "11111111111111111111111111111111", int16_t{-1}),
      build("width smaller than text", "%2s", "abcd", "abcd"),
      build("unknown conversion", "%5q", "q"),
      build("two arguments", "%s %s", "Zarvo Programs", "Zarvo", "Programs"),
      build("zero", "%d", "0", int16_t{0}),
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, c.expected) << c.name;
    EXPECT_EQ(c.count, static_cast<int>(c.expected.size())) << c.name;
  }
}

TEST(Format, MissingAndMistypedArgumentsAreHarmless) {
  // An argument that is missing or of the wrong type reads as 0 or as an empty text. A missing
  // star takes no width, and %n without a pointer stores nothing.
  const Case cases[] = {
      build("missing string", "[%s]", "[]"),
      build("missing integer", "<%d>", "<0>"),
      build("missing star", "<%*d>", "<0>"),
      build("string for integer", "%d", "0", "text"),
      build("integer for string", "[%s]", "[]", int16_t{5}),
      build("null string", "[%s]", "[]", nullptr),
      build("n without pointer", "ab%ncd", "abcd", int16_t{3}),
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(Format, CountStoresCharactersSoFar) {
  char out[16];
  // Starts at -1 so that a store that never happens shows. %n adds no characters itself: 3 are out
  // when it is reached, 5 at the end.
  int16_t count = -1;
  EXPECT_EQ(format(out, "abc%nde", &count), 5);
  EXPECT_EQ(count, 3);
  EXPECT_STREQ(out, "abcde");
}

TEST(Format, PatternEndingInsideAConversionStopsThere) {
  // Each pattern ends inside a conversion: nothing after the '%' is written, nothing past
  // the pattern's end is read (ASan watches the exact-size copies).
  const char* patterns[] = {"ab%", "ab%-", "ab%0", "ab%-05", "ab%5.", "ab%5.3", "ab%l", "ab%lF", "ab%B", "ab%B1", "ab%*"};
  for (const char* p : patterns) {
    std::string exact(p);  // a heap copy of exactly the pattern's size
    char* heap = new char[exact.size() + 1];
    std::memcpy(heap, exact.c_str(), exact.size() + 1);
    char out[16];
    EXPECT_EQ(format(out, heap), 2) << p;
    EXPECT_STREQ(out, "ab") << p;
    delete[] heap;
  }
}

TEST(Format, NeverWritesPastTheOutput) {
  // Exact fit and one short: the byte after the buffer keeps its 0xcc.
  char guarded[9];
  std::memset(guarded, 0xcc, sizeof guarded);
  EXPECT_EQ(formatTo(guarded, 8, "[%s]", "abcde"), 7);
  EXPECT_STREQ(guarded, "[abcde]");
  EXPECT_EQ(static_cast<unsigned char>(guarded[8]), 0xcc);

  std::memset(guarded, 0xcc, sizeof guarded);
  // "[abcdef]" needs 8 characters and 8 bytes hold 7 and the NUL, so the bracket goes. The return
  // is what was written, not the length the whole text would have had.
  EXPECT_EQ(formatTo(guarded, 8, "[%s]", "abcdef"), 7) << "cut to size - 1";
  EXPECT_STREQ(guarded, "[abcdef");
  EXPECT_EQ(static_cast<unsigned char>(guarded[8]), 0xcc);

  std::memset(guarded, 0xcc, sizeof guarded);
  EXPECT_EQ(formatTo(guarded, 8, "%30000s", "x"), 7) << "huge widths are cut too";
  EXPECT_EQ(static_cast<unsigned char>(guarded[8]), 0xcc);

  EXPECT_EQ(formatTo(guarded, 1, "abc"), 0);
  EXPECT_EQ(guarded[0], '\0');
}

TEST(Format, ACutResultEndsBetweenCharacters) {
  // Output of 8 bytes holds 7: "[" and then characters of 2, 3 and 4 bytes.
  const struct {
    const char* argument;
    const char* result;
  } rows[] = {
      {"\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC", "[\xC3\xBC\xC3\xBC\xC3\xBC"},  // cut after a whole one
      {"a\xC3\xBC\xC3\xBC\xC3\xBC", "[a\xC3\xBC\xC3\xBC"},                  // inside the third
      {"\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5", "[\xE6\x97\xA5\xE6\x97\xA5"},     // the third left out
      {"abc\xF0\x9F\x98\x80", "[abc"},                                         // 3 of 4 bytes in
      {"abcdef\xC3\xBC", "[abcdef"},                                             // the lead alone
  };
  // The result must be a prefix of the full text. In the second row "[a" and two characters take 6
  // bytes and the third needs 2 more; one byte is still free, yet the closing bracket must not
  // slip into it.
  for (const auto& row : rows) {
    char out[8];
    formatTo(out, 8, "[%s]", row.argument);
    EXPECT_STREQ(out, row.result) << row.argument;
  }
}

TEST(Format, RadixOutsideTwoToThirtySixFallsBackToDecimal) {
  // The radix digits must be consumed even when refused, or they would show up in the text beside
  // the 12.
  for (const char* pattern : {"%B0u", "%B1u", "%B37u", "%B-2u"}) {
    char out[16];
    format(out, pattern, uint16_t{12});
    EXPECT_STREQ(out, "12") << pattern;
  }
}

}  // namespace
}  // namespace zarvo
