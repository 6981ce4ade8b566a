// The bounded copies: a refused copy leaves nothing, a cut one is terminated, and neither
// writes past its buffer.
#include "text/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zarvo {
namespace {

TEST(BoundedCopies, FitExactlyOrRefuseOrCut) {
  struct Row {
    const char* source;
    bool fits;            // into the 6-byte buffer
    const char* whole;    // what copyWhole leaves
    const char* display;  // what copyForDisplay leaves
    const char* shortened;  // what shortenForDisplay leaves
  } rows[] = {
      {"", true, "", "", ""},
      {"abcde", true, "abcde", "abcde", "abcde"},  // exact fit: 5 characters and the NUL
      {"abcdef", false, "", "abcde", "ab..."},      // one over: refused, cut, or marked cut
      {"abcdefghij", false, "", "abcde", "ab..."},
      {nullptr, true, "", "", ""},
      // Cuts fall between characters: "ü" is 2 bytes, "日" 3, "😀" 4.
      {"a\xC3\xBC\xC3\xBC", true, "a\xC3\xBC\xC3\xBC", "a\xC3\xBC\xC3\xBC", "a\xC3\xBC\xC3\xBC"},
      {"ab\xC3\xBC\xC3\xBC", false, "", "ab\xC3\xBC", "ab..."},
      {"a\xC3\xBC\xC3\xBCx", false, "", "a\xC3\xBC\xC3\xBC", "a..."},
      {"\xC3\xBC\xC3\xBC\xC3\xBC", false, "", "\xC3\xBC\xC3\xBC", "\xC3\xBC..."},
      {"\xE6\x97\xA5\xE6\x97\xA5", false, "", "\xE6\x97\xA5", "..."},
      {"a\xF0\x9F\x98\x80" "b", false, "", "a\xF0\x9F\x98\x80", "a..."},
      {"ab\xF0\x9F\x98\x80", false, "", "ab", "ab..."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source != nullptr ? row.source : "(null)");
    // One byte past the buffer shows an overrun.
    char guarded[7];
    std::memset(guarded, 0xcc, sizeof guarded);
    char(&buffer)[6] = *reinterpret_cast<char(*)[6]>(guarded);
    EXPECT_EQ(copyWhole(buffer, row.source), row.fits);
    EXPECT_STREQ(buffer, row.whole);
    EXPECT_EQ(static_cast<unsigned char>(guarded[6]), 0xcc);

    std::memset(guarded, 0xcc, sizeof guarded);
    EXPECT_EQ(copyForDisplay(buffer, row.source), row.fits);
    EXPECT_STREQ(buffer, row.display);
    EXPECT_EQ(static_cast<unsigned char>(guarded[6]), 0xcc);

    std::memset(guarded, 0xcc, sizeof guarded);
    shortenForDisplay(buffer, row.source);
    EXPECT_STREQ(buffer, row.shortened);
    EXPECT_EQ(static_cast<unsigned char>(guarded[6]), 0xcc);
  }
  // A buffer with no room for the mark is only cut.
  char small[3];
  shortenForDisplay(small, "abcdef");
  EXPECT_STREQ(small, "ab");
}

TEST(BoundedCopies, AZeroSizedBufferTakesNothing) {
  char untouched = 'x';
  EXPECT_TRUE(copyBounded(&untouched, 0, ""));
  EXPECT_FALSE(copyBounded(&untouched, 0, "a"));
  EXPECT_FALSE(copyWhole(&untouched, 0, "a"));
  EXPECT_EQ(untouched, 'x');
}

TEST(StoredText, EndsAtTheFirstNulOrCtrlZOrWhereTheBytesEnd) {
  struct Row {
    std::string bytes;
    size_t length;
  };
  const Row rows[] = {
      {std::string("ab\x1a" "cd", 5), 2}, {std::string("ab\0cd", 5), 2}, {std::string("\x1a", 1), 0},
      {std::string("abcd", 4), 4},        {std::string(), 0},            {std::string("a\0\x1a", 3), 1},
  };
  for (const Row& row : rows) EXPECT_EQ(storedTextLength(row.bytes.data(), row.bytes.size()), row.length) << row.bytes;
  // Never past the bytes given, whatever follows them.
  EXPECT_EQ(storedTextLength("abcdef", 3), 3u);
}

}  // namespace
}  // namespace zarvo
