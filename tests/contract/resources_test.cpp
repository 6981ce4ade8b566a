// The resource texts both builds share: message table and default menu file.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "platform/resources.h"
#include "resource.h"

namespace zarvo {
namespace {

// Each row pairs a message id with its full wording. The texts are compared as stored, with %s, %d
// and %lu still unfilled, so changing a placeholder fails here just as changing a word does.
TEST(MessageTable, TextsAreExactlyTheProgramsWords) {
  struct Row {
    uint16_t id;
    const char* text;
  } rows[] = {
      {IDS_CANNOT_OPEN, "Cannot open configuration file %s"},
      {IDS_NOT_FOUND, "Could not find information on %s in configuration file."},
      {IDS_TOO_DEEP, "Zarvo menus cannot be nested past 4 levels."},
      {IDS_NO_HELP, "Could not load help resource."},
      {IDS_ASK_CREATE, "Cannot find configuration file %s...create a new one?"},
      {IDS_CANNOT_CREATE, "Cannot create configuration file %s...check pathname or diskspace."},
      {IDS_TOO_LONG, "Cannot start %s: a program name or argument is too long."},
      {IDS_CANNOT_SAVE, "Cannot save settings to WIN.INI."},
      {IDS_BAD_QUOTES, "Cannot start %s: a quote in its program list is not closed, or is out of place."},
      {IDS_NAME_TOO_LONG, "The menu file name in WIN.INI is too long: %s"},
      {IDS_CANNOT_START, "Could not start:\n%s"},
      {IDS_AND_MORE, "and %d more"},
      {IDS_WHY_NOT_FOUND, "not found"},
      {IDS_WHY_ACCESS_DENIED, "access denied"},
      {IDS_WHY_NOT_A_PROGRAM, "not a program"},
      {IDS_WHY_FOLDER, "a folder, not a program"},
      {IDS_WHY_NO_MEMORY, "not enough memory"},
      {IDS_WHY_IN_USE, "in use by another program"},
      {IDS_WHY_OTHER, "system error %lu"},
      {IDS_WHY_NO_SUCH_FILE, "the file or folder does not exist"},
      {IDS_WHY_NO_ASSOCIATION, "no program is set to open %s files"},
      {IDS_WHY_NO_ASSOCIATION_BARE, "no program is set to open files without an ending"},
      {IDS_WHY_NO_RUNAS, "no program is set to open this kind of file as administrator"},
      {IDS_WHY_REFUSED, "the system refused: %s"},
      {IDS_BATCH_TEXT,
       "Cannot start %s: a batch file cannot be given a percent sign, an exclamation mark or a quote in "
       "its command line."},
      {IDS_HOTKEY_TAKEN, "The hotkey %s is held by another program; choose another one in Options."},
  };
  for (const Row& row : rows) {
    // The longest row, IDS_BATCH_TEXT, has 113 characters and needs 114 bytes with its terminator.
    // A longer message may need a larger buffer here.
    char buffer[128];
    loadMessageText(row.id, buffer, sizeof buffer);
    // EXPECT rather than ASSERT lets the loop go on, so one run reports every row that differs.
    EXPECT_STREQ(buffer, row.text) << "message " << row.id;
  }
}

TEST(DefaultMenuText, IsThirtyCommentsABlankLineAndTheSixBlocks) {
  std::string bytes = fixture::textResource("INITEXT");
  ASSERT_FALSE(bytes.empty());

  // Split at CR LF; there must be no other line end.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    // This has to stop the test: with end at npos, start = end + 2 would wrap round to 1 and the
    // loop would never finish.
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  // The split consumes only CR LF pairs, so a lone CR or LF stays inside its line: "a\nb\r\n"
  // gives the single line "a\nb", which is caught here.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
  // Guards lines[30] and begin() + 31 below; with exactly 31 lines the block range is empty and
  // merely compares unequal.
  ASSERT_GE(lines.size(), 31u);
  for (size_t i = 0; i < 30; ++i) EXPECT_EQ(lines[i].substr(0, 1), ";") << "line " << i + 1;
  EXPECT_EQ(lines[30], "");

  // Order and blank lines count. Each entry whose value is "..." has a block of the same name
  // further down.
  const std::vector<std::string> blocks = {
      "[Zarvo]",
      "Windows Write=write.exe",
      "Control Panel=control.exe",
      "Pif Editor=pifedit.exe, c:\\windows\\pif",
      "Edit WIN.INI=notepad.exe, c:\\windows\\win.ini",
      "More Applications=...",
      "Menu 2=...",
      "",
      "[Menu 2]",
      "Menu 3=...",
      "",
      "[Menu 3]",
      "Menu 4=...",
      "",
      "[Menu 4]",
      "Menu 5=...",
      "",
      "[More Applications]",
      "Clock=clock.exe",
      "Calendar=calendar.exe",
      "Cardfile=cardfile.exe",
      "All of the above=clock.exe, calendar.exe, cardfile.exe",
      "",
      "[Menu 5]",
      "Nothing=nothing.exe",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 31, lines.end()), blocks);
  // The 21 is 19 characters plus CR LF. The subtraction cannot wrap, since 31 lines take at least
  // 62 bytes.
  EXPECT_EQ(bytes.substr(bytes.size() - 21), "Nothing=nothing.exe\r\n") << "ends after that CR LF";
  // std::string keeps embedded zeros, so a terminator or padding counted into the resource would
  // show up here.
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  EXPECT_EQ(bytes.find('\x1a'), std::string::npos);
}

}  // namespace
}  // namespace zarvo
