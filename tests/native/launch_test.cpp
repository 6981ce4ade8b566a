// The launch primitive: command tails, quoting names for the command line, starting a program.
#include "launch/launch.h"

#include <gtest/gtest.h>

#include <string>

#include "standin/standin.h"
#include "tail_of.h"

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
  EXPECT_EQ(std::string(reinterpret_cast<char*>(tail.bytes), 23),
            tailOf("\"C:\\MY FILES\\A B.TXT\""));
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

TEST(CommandTail, CountTextAndCarriageReturn) {
  CommandTail tail;
  EXPECT_EQ(tail.bytes[0], 0);
  EXPECT_EQ(tail.bytes[1], '\r') << "an empty tail is the count 0 and CR";

  ASSERT_TRUE(buildCommandTail(tail, "C:\\WIN.INI"));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(tail.bytes), 12), std::string("\x0a" "C:\\WIN.INI\r"));

  std::string longest(79, 'x');
  ASSERT_TRUE(buildCommandTail(tail, longest.c_str()));
  EXPECT_EQ(tail.bytes[0], 79);
  EXPECT_EQ(tail.bytes[80], '\r');

  std::string over(80, 'x');
  EXPECT_FALSE(buildCommandTail(tail, over.c_str()));
  EXPECT_EQ(tail.bytes[0], 0) << "refused: the tail is left empty, never cut";
  EXPECT_EQ(tail.bytes[1], '\r');
}

TEST(LaunchProgram, StartsWhatTheSearchFindsWithTailAndShow) {
  standin::reset();
  standin::writeFile("C:\\WINDOWS\\REC.EXE", "MZ");
  standin::makeDirectory("C:\\WINDOWS\\FOLDER.EXE");
  CommandTail tail;
  buildCommandTail(tail, "ARG");
  EXPECT_EQ(launchProgram("rec.exe", tail, 3), 0);
  EXPECT_EQ(launchProgram("missing.exe", tail, 1), 2) << "found nowhere: not found, nothing started";
  EXPECT_EQ(launchProgram("folder.exe", tail, 1), 5) << "a folder: access denied, nothing started";
  standin::failLaunch("rec.exe", 193);
  EXPECT_EQ(launchProgram("rec.exe", tail, 1), 193) << "the system's error code";
  ASSERT_EQ(standin::launches().size(), 2u);
  EXPECT_EQ(standin::launches()[0].program, "rec.exe");
  EXPECT_EQ(standin::launches()[0].application, "C:\\WINDOWS\\rec.exe") << "the name as the search was given it";
  EXPECT_EQ(standin::launches()[0].tail, tailOf("ARG"));
  EXPECT_EQ(standin::launches()[0].showCommand, 3);
}

}  // namespace
}  // namespace zarvo
