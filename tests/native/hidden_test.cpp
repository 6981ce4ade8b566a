// Hidden characters: which they are, and how they are written out so that they show.
#include "text/hidden.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/executable.h"

namespace zarvo {
namespace {

TEST(Hidden, EachRangeAndItsNeighbours) {
  struct Row {
    char32_t c;
    HiddenKind kind;
  };
  // Most rows stand on either side of a bound, such as 0x1F and 0x20, so a range that is off by
  // one fails here. 0x200D and 0x200E adjoin with different kinds, so the two ranges may not be
  // merged.
  const Row rows[] = {
      {0x00, HiddenKind::Control},        {0x09, HiddenKind::Control},
      {0x1F, HiddenKind::Control},        {0x20, HiddenKind::None},
      {0x7E, HiddenKind::None},           {0x7F, HiddenKind::Control},
      {0x80, HiddenKind::Control},        {0x9F, HiddenKind::Control},
      {0xA0, HiddenKind::None},           {0xE9, HiddenKind::None},
      {0x200A, HiddenKind::None},         {0x200B, HiddenKind::Invisible},
      {0x200D, HiddenKind::Invisible},    {0x200E, HiddenKind::Bidirectional},
      {0x200F, HiddenKind::Bidirectional}, {0x2010, HiddenKind::None},
      {0x2029, HiddenKind::None},         {0x202A, HiddenKind::Bidirectional},
      {0x202E, HiddenKind::Bidirectional}, {0x202F, HiddenKind::None},
      {0x2060, HiddenKind::Invisible},    {0x2065, HiddenKind::None},
      {0x2066, HiddenKind::Bidirectional}, {0x2069, HiddenKind::Bidirectional},
      {0x206A, HiddenKind::None},         {0x061C, HiddenKind::Bidirectional},
      {0xFEFF, HiddenKind::Invisible},    {0xFEFE, HiddenKind::None},
      {0x1F600, HiddenKind::None},
  };
  for (const Row& row : rows)
    EXPECT_EQ(hiddenKind(row.c), row.kind) << std::hex << static_cast<unsigned>(row.c);
}

TEST(Hidden, TextsAreEscapedWholeOrCutBetweenEscapes) {
  struct Row {
    const char* text;
    const char* escaped;
    HiddenKind first;
  };
  const Row rows[] = {
      {"Notepad", "Notepad", HiddenKind::None},
      {"Note\u200Bpad", "Note\\u{200B}pad", HiddenKind::Invisible},
      {"Photo \u202Egpj.exe", "Photo \\u{202E}gpj.exe", HiddenKind::Bidirectional},
      {"a\tb\x7f", "a\\u{0009}b\\u{007F}", HiddenKind::Control},
      {"\xC2\x85x", "\\u{0085}x", HiddenKind::Control},  // C1 NEL
      {"\xEF\xBB\xBFx", "\\u{FEFF}x", HiddenKind::Invisible},
      {"caf\xC3\xA9 \xE6\x97\xA5", "caf\xC3\xA9 \xE6\x97\xA5", HiddenKind::None},
      {"bad \xFF\xC3 bytes", "bad \xFF\xC3 bytes", HiddenKind::None},  // shown as they are
      {"\xE2\x80", "\xE2\x80", HiddenKind::None},  // a sequence cut short is no character
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.escaped);
    // The std::string overload returns the whole escaped text; the buffer overload below reports
    // by its result whether everything fitted.
    EXPECT_EQ(escapeHidden(std::string(row.text)), row.escaped);
    EXPECT_EQ(firstHidden(row.text), row.first);
    char out[64];
    std::memset(out, 0xcc, sizeof out);
    EXPECT_TRUE(escapeHidden(out, sizeof out, row.text));
    EXPECT_STREQ(out, row.escaped);
  }
  // Removing drops the hidden characters without a trace, while the ordinary space before the last
  // one stays.
  EXPECT_EQ(withoutHidden("Note\u200Bpad \u202E"), "Notepad ");
  // Exact fit, and one short: an escape is never split.
  char out[16];
  std::memset(out, 0xcc, sizeof out);
  EXPECT_TRUE(escapeHidden(out, 11, "ab\u202E"));  // 2 + 8 + NUL
  EXPECT_STREQ(out, "ab\\u{202E}");
  std::memset(out, 0xcc, sizeof out);
  // Ten bytes hold 9 characters and the NUL. "ab" and an escape of 8 need 10, so the escape is
  // left out whole and the text ends after "ab", with its NUL in out[2].
  EXPECT_FALSE(escapeHidden(out, 10, "ab\u202E"));
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(out[3], static_cast<char>(0xcc)) << "nothing written past the cut";
  // With size 0 there is no room even for the NUL.
  EXPECT_FALSE(escapeHidden(out, 0, "x"));
  // Characters that stand as they are are cut between characters too, a byte that begins
  // no sequence being one of its own.
  const struct {
    const char* text;
    size_t size;
    const char* cut;
  } cuts[] = {
      {"caf\xC3\xA9\xE6\x97\xA5x", 8, "caf\xC3\xA9"},
      {"caf\xC3\xA9\xE6\x97\xA5x", 9, "caf\xC3\xA9\xE6\x97\xA5"},
      {"a\xFF\xC3" "b", 4, "a\xFF\xC3"},
      {"a\xC3\xA9\u202E", 4, "a\xC3\xA9"},
      {"\u202E\xC3\xA9\xC3\xA9", 11, "\\u{202E}\xC3\xA9"},
  };
  // Size 8 holds 7 bytes: "caf" and a two-byte character make 5, and the three-byte one would make
  // 8, so it is left out. Size 9 takes it and loses only the x. In the last row an escape of 8
  // bytes and one character of 2 fill the 10 available.
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.cut);
    std::memset(out, 0xcc, sizeof out);
    EXPECT_FALSE(escapeHidden(out, cut.size, cut.text));
    EXPECT_STREQ(out, cut.cut);
  }
}

TEST(CommandFileName, BatAndCmdInAnyCase) {
  const struct {
    const char* name;
    bool batch;
  } rows[] = {{"test.bat", true},   {"C:\\X\\RUN.CMD", true}, {"Test.Bat. ", true},
              {"x.bat.exe", false}, {".bat", false},         {"a.batch", false},
              {"bat", false},       {"", false}};
  // Only the last extension counts, and it needs a name before it, so ".bat" is no batch file.
  // Trailing dots and spaces are passed over, as Win32 drops them when it opens a file.
  for (const auto& row : rows) EXPECT_EQ(isCommandFileName(row.name), row.batch) << row.name;
  EXPECT_FALSE(isCommandFileName(nullptr));
}

}  // namespace
}  // namespace zarvo
