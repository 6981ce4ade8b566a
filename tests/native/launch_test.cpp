// The launch primitive: command tails, quoting names for the command line, starting a program.
#include "launch/launch.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos.h"
#include "standin/standin.h"

namespace zarvo {
namespace {

TEST(CommandLineQuotes, OnlyNamesWithASpaceAreQuoted) {
  struct Row {
    const char* name;
    size_t size;
    bool ok;
    const char* sent;
  };
  const Row rows[] = {
      {"plain", 6, true, "plain"},
      {"a\tb", 4, true, "a\tb"},  // only a space makes a name several
      {"a b", 6, true, "\"a b\""},
      {"a b", 5, false, ""},  // the quotes must fit too
      {"a\"b", 4, true, "a\"b"},
      {"a\" b", 16, false, ""},  // no quoting sends it whole
  };
  for (const Row& row : rows) {
    char buffer[16];
    EXPECT_EQ(quoteForCommandLine(buffer, row.size, row.name), row.ok) << row.name;
    EXPECT_STREQ(buffer, row.sent) << row.name;
  }
  CommandTail tail;
  ASSERT_TRUE(buildArgumentTail(tail, "C:\\MY FILES\\A B.TXT"));
  EXPECT_STREQ(tail.text, "\"C:\\MY FILES\\A B.TXT\"");
}

// The command interpreter that runs a batch file also reads & | < > ^ ( ) and splits at
// , ; = and tabs: such a name is quoted for it, and nothing changes for a program.
TEST(CommandLineQuotes, ForTheInterpreterItsOwnCharactersAreQuotedToo) {
  const struct {
    const char* name;
    const char* forProgram;
    const char* forInterpreter;
  } rows[] = {
      {"R&D.TXT", "R&D.TXT", "\"R&D.TXT\""}, {"a|b", "a|b", "\"a|b\""},
      {"x^y", "x^y", "\"x^y\""},             {"(1)", "(1)", "\"(1)\""},
      {"<in>", "<in>", "\"<in>\""},          {"a;b=c,d", "a;b=c,d", "\"a;b=c,d\""},
      {"a\tb", "a\tb", "\"a\tb\""},          {"a b", "\"a b\"", "\"a b\""},
      {"PLAIN.TXT", "PLAIN.TXT", "PLAIN.TXT"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CommandTail tail;
    ASSERT_TRUE(buildArgumentTail(tail, row.name));
    EXPECT_STREQ(tail.text, row.forProgram);
    ASSERT_TRUE(buildArgumentTail(tail, row.name, CommandReader::Interpreter));
    EXPECT_STREQ(tail.text, row.forInterpreter);
  }
  for (const char* text : {"50%", "!x!", "a\"b", "%AMP%"}) EXPECT_TRUE(interpreterExpands(text)) << text;
  for (const char* text : {"R&D.TXT", "(1)", "", "y&evil"}) EXPECT_FALSE(interpreterExpands(text)) << text;
}

TEST(StartProgram, SendsANameWithASpaceQuotedAndStartsTheFileGiven) {
  standin::reset();
  CommandTail tail;
  const char* app = "C:\\Program Files\\App\\app.exe";
  EXPECT_EQ(startProgram(app, app, tail, 1), 0);
  EXPECT_EQ(startProgram("C:\\A.EXE", "a\" b.exe", tail, 1), 123) << "cannot be sent whole: nothing starts";
  const std::string unspaced(100, 'p');
  EXPECT_EQ(startProgram("C:\\P.EXE", unspaced.c_str(), tail, 1), 0) << "a name without a space goes as it is";
  ASSERT_EQ(standin::launches().size(), 2u);
  EXPECT_EQ(standin::launches()[0].program, "\"C:\\Program Files\\App\\app.exe\"");
  EXPECT_EQ(standin::launches()[0].application, app);
  EXPECT_EQ(standin::launches()[1].program, unspaced);
  EXPECT_EQ(standin::launches()[1].application, "C:\\P.EXE");
}

// The tail is a text of its own: no count byte, so it holds the whole command line limit.
TEST(CommandTail, HoldsTheLimitInUnitsAndIsNeverCut) {
  CommandTail tail;
  EXPECT_STREQ(tail.text, "");
  ASSERT_TRUE(buildCommandTail(tail, "C:\\WIN.INI"));
  EXPECT_STREQ(tail.text, "C:\\WIN.INI");

  const std::string longest(kMaxCommandLine, 'x');
  ASSERT_TRUE(buildCommandTail(tail, longest.c_str()));
  EXPECT_EQ(tail.text, longest) << "past the 255 a count byte could say";
  std::string wide;
  for (size_t i = 0; i < kMaxCommandLine; ++i) wide += "\xE6\x97\xA5";  // three bytes, one unit each
  ASSERT_TRUE(buildCommandTail(tail, wide.c_str()));
  EXPECT_EQ(tail.text, wide);

  const std::string over(kMaxCommandLine + 1, 'x');
  EXPECT_FALSE(buildCommandTail(tail, over.c_str()));
  EXPECT_STREQ(tail.text, "") << "refused: the tail is left empty, never cut";
}

// Edit's Notepad is found as items' programs are: the system's copy, never one planted in
// Zarvo's folder or the folder it was started from, and started by its full path.
TEST(LaunchProgram, StartsTheSystemsCopyByItsFullPath) {
  standin::reset();
  standin::writeFile("C:\\WINDOWS\\SYSTEM\\NOTEPAD.EXE", "MZ");
  standin::writeFile("C:\\ZARVO\\NOTEPAD.EXE", "MZ");  // the program's own folder
  standin::writeFile("C:\\WORK\\NOTEPAD.EXE", "MZ");   // where Zarvo was started
  standin::makeDirectory("C:\\WORK\\GONE.EXE");
  CommandTail tail;
  ASSERT_TRUE(buildCommandTail(tail, "C:\\WORK\\ZARVO.INI"));
  EXPECT_EQ(launchProgram("notepad.exe", "C:\\WORK", tail, 5), 0);
  ASSERT_EQ(standin::launches().size(), 1u);
  EXPECT_EQ(standin::launches()[0].application, "C:\\WINDOWS\\SYSTEM\\notepad.exe");
  EXPECT_EQ(standin::launches()[0].program, "notepad.exe");
  EXPECT_EQ(standin::launches()[0].tail, "C:\\WORK\\ZARVO.INI");
  EXPECT_EQ(standin::launches()[0].showCommand, 5);
  EXPECT_EQ(launchProgram("missing.exe", "C:\\WORK", tail, 5), kErrorFileNotFound);
  EXPECT_EQ(launchProgram("gone.exe", "C:\\WORK", tail, 5), kErrorAccessDenied);
  EXPECT_EQ(standin::launches().size(), 1u) << "nothing else started";
}

}  // namespace
}  // namespace zarvo
