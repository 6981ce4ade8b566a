// Finding the menu file at start-up and creating it on first run.
#include "menufile/location.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "menufile/reader.h"
#include "platform/dos.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "standin/standin.h"
#include "text/text.h"

namespace zarvo {
namespace {

// The stored default text (it holds no NUL or Ctrl-Z, so all of it is written).
std::string defaultText() { return fixture::textResource("INITEXT"); }

// The whole question as shown for the default name. The box text is compared with it character by
// character, dots and question mark included.
const char* kAsk = "Cannot find configuration file zarvo.ini...create a new one?";

// GoogleTest builds a fresh fixture for each test, so `owner` and `menu` are shared only within
// one test. A case first puts files, profile value and the answer to the question in place, then
// calls `locateMenuFile` and looks at `menu`, the boxes and the files left behind.
class Location : public ::testing::Test {
 protected:
  // Looped tests call this again by hand after `standin::reset()`, since GoogleTest runs it once
  // per test and not once per row. The current directory matters: a bare name such as zarvo.ini is
  // created in C:\WORK.
  void SetUp() override {
    standin::makeDirectory("C:\\WORK");
    changeDirectory("C:\\WORK");
    owner = standin::newWindow();
  }
  // The value is looked at when `locateMenuFile` runs, so call this first. Tests that skip it run
  // on the default name.
  void configure(const char* name) { standin::setProfileKey("Zarvo", "Config File", name); }
  // Returned as a `std::string` so that `EXPECT_EQ` compares the characters and not two addresses.
  std::string recorded() const { return menu.record.path; }
  // Boxes add up in the order shown: the question is at 0 and a failure message after it at 1. A
  // count of 1 therefore means that nothing was told after the question.
  const std::vector<standin::ShownBox>& boxes() const { return standin::shownBoxes(); }

  WindowHandle owner = nullptr;
  // `SetUp` leaves this alone, so in a loop each row starts with the record of the row before, and
  // `locateMenuFile` has to replace it.
  MenuFile menu;
};

TEST_F(Location, FindsTheFileByTheSearchRules) {
  // The file lies outside the current directory, so only the search can find it. Its capital Z
  // differs from the configured name, which shows that the record takes the path as found while
  // `configuredName` keeps its own spelling.
  standin::writeFile("C:\\WINDOWS\\Zarvo.ini", "[Zarvo]\r\n");
  locateMenuFile(owner, menu);
  EXPECT_STREQ(menu.configuredName, "zarvo.ini");
  EXPECT_EQ(recorded(), "C:\\WINDOWS\\Zarvo.ini");
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(standin::fileBytes("C:\\WINDOWS\\Zarvo.ini"), "[Zarvo]\r\n") << "never opened for writing";
}

TEST_F(Location, AnEmptyConfigFileValueMeansTheDefaultName) {
  standin::writeFile("C:\\WORK\\zarvo.ini", "[Zarvo]\r\n");
  configure("");
  locateMenuFile(owner, menu);
  EXPECT_STREQ(menu.configuredName, "zarvo.ini");
  EXPECT_EQ(recorded(), "C:\\WORK\\zarvo.ini");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Location, UsesTheConfiguredName) {
  standin::addDrive('D');
  standin::writeFile("D:\\MENUS\\MY.INI", "x");
  configure("d:\\menus\\my.ini");
  locateMenuFile(owner, menu);
  EXPECT_STREQ(menu.configuredName, "d:\\menus\\my.ini");
  EXPECT_EQ(recorded(), "D:\\MENUS\\MY.INI");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Location, YesCreatesTheDefaultFileAndRecordsIt) {
  standin::answerNext(kIdYes);
  locateMenuFile(owner, menu);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, kAsk);
  EXPECT_EQ(boxes()[0].caption, "Zarvo");
  EXPECT_EQ(boxes()[0].style, 20) << "Yes and No, stop icon";
  EXPECT_EQ(boxes()[0].owner, owner);
  std::string expected = defaultText();
  // Without this check, an empty resource and an empty file would compare equal below and the test
  // would prove nothing.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(standin::fileBytes("C:\\WORK\\zarvo.ini"), expected);
  EXPECT_EQ(recorded(), "C:\\WORK\\zarvo.ini");
  EXPECT_EQ(standin::beeps(), 0);
  EXPECT_EQ(standin::openHandles(), 0);
}

TEST_F(Location, TheDefaultTextEndsAtNulOrCtrlZ) {
  // The first literal is split because b is a hex digit and would otherwise join the \x1a escape.
  // The second needs its length of 3, or the string would end at the NUL. In the last row nothing
  // precedes the Ctrl-Z, so the file is created empty, and that still counts as success: one box,
  // no failure message.
  const struct {
    std::string resource, written;
  } rows[] = {{std::string("a\r\n\x1a" "b"), "a\r\n"}, {std::string("a\0b", 3), "a"}, {"\x1a", ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.written);
    standin::reset();
    SetUp();
    standin::setResource("INITEXT", row.resource);
    standin::answerNext(kIdYes);
    locateMenuFile(owner, menu);
    EXPECT_TRUE(standin::exists("C:\\WORK\\zarvo.ini"));
    EXPECT_EQ(standin::fileBytes("C:\\WORK\\zarvo.ini"), row.written);
    EXPECT_EQ(boxes().size(), 1u);
  }
}

TEST_F(Location, AnythingButYesBeepsAndCreatesNothing) {
  for (int answer : {kIdNo, kIdOk, 2}) {
    SCOPED_TRACE(answer);
    standin::reset();
    SetUp();
    standin::answerNext(answer);
    locateMenuFile(owner, menu);
    // Declining is answered by the beep alone, without a second box.
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(standin::beeps(), 1);
    EXPECT_FALSE(standin::exists("C:\\WORK\\zarvo.ini"));
    // IDS_CANNOT_OPEN later shows where the file was looked for.
    EXPECT_EQ(recorded(), "C:\\WORK\\zarvo.ini");
  }
}

TEST_F(Location, RecordsTheFullPathThatWasTried) {
  standin::addDrive('D');
  standin::makeDirectory("D:\\ELSE");
  // Each drive keeps its own directory, and C stays the current drive. That is why zarvo.ini below
  // still resolves to C:\WORK while d:z.ini resolves to D:\ELSE.
  changeDirectory("D:\\ELSE");
  const std::string deep = "C:\\" + std::string(250, 'W');
  standin::makeDirectory(deep);
  struct Row {
    const char* configured;
    std::string recorded;
  };
  // None of these files exists, so each row is asked about and declined, and the record must come
  // from the name alone. Slashes stay as configured, in either direction.
  const Row rows[] = {
      {"zarvo.ini", "C:\\WORK\\zarvo.ini"},
      {"menus\\z.ini", "C:\\WORK\\menus\\z.ini"},
      {"\\menus\\z.ini", "C:\\menus\\z.ini"},
      {"d:z.ini", "D:\\ELSE\\z.ini"},
      {"d:\\menus\\z.ini", "D:\\menus\\z.ini"},
      {"q:z.ini", "q:z.ini"},  // no such drive
      // A network path is full as written; only a single separator takes the current drive.
      {"\\\\server\\share\\zarvo.ini", "\\\\server\\share\\zarvo.ini"},
      {"//server/share/z.ini", "//server/share/z.ini"},
      {"/menus/z.ini", "C:/menus/z.ini"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.configured);
    // Only the boxes are cleared; the drive and directories made above must last through all the
    // rows.
    standin::shownBoxes().clear();
    configure(row.configured);
    standin::answerNext(kIdNo);
    locateMenuFile(owner, menu);
    EXPECT_EQ(recorded(), row.recorded);
  }
  // Started in a folder of today's length (150 characters): the full path is recorded.
  const std::string today = "C:\\" + std::string(147, 'T');
  // 150 + 1 + 9 = 160 characters, well within the limit.
  standin::makeDirectory(today);
  changeDirectory(today.c_str());
  configure("zarvo.ini");
  standin::answerNext(kIdNo);
  locateMenuFile(owner, menu);
  EXPECT_EQ(recorded(), today + "\\zarvo.ini");
  // A full form longer than a path may be is not cut into some other path.
  changeDirectory(deep.c_str());
  // 253 + 1 + 9 = 263 characters, over the limit of 259, so the name is recorded as configured.
  configure("zarvo.ini");
  standin::answerNext(kIdNo);
  locateMenuFile(owner, menu);
  EXPECT_EQ(recorded(), "zarvo.ini");
  configure("ab.ini");  // 253 + 1 + 6 = 260 characters: one too many
  standin::answerNext(kIdNo);
  locateMenuFile(owner, menu);
  EXPECT_EQ(recorded(), "ab.ini");
  configure("a.ini");  // exactly 259
  standin::answerNext(kIdNo);
  locateMenuFile(owner, menu);
  EXPECT_EQ(recorded(), deep + "\\a.ini");
}

// A value too long for the record is never used cut: a cut name is some other file, and a
// first run would create it.
TEST_F(Location, AConfigFileTooLongToUseIsToldAndCreatesNothing) {
  // The fixed parts take 12 characters, 8 for the folder and 4 for the extension, so 260 gives 248
  // letters m. A length below 12 would wrap around, as `size_t` is unsigned.
  auto valueOf = [](size_t length) { return "C:\\WORK\\" + std::string(length - 12, 'm') + ".ini"; };
  for (size_t length : {260u, 261u, 1100u}) {
    SCOPED_TRACE(length);
    standin::reset();
    SetUp();
    const std::string value = valueOf(length);
    const std::string shortened = value.substr(0, 60) + "...";
    // Files under the names a cut would give: none of them may be opened.
    const std::string cut = value.substr(0, 259);
    // This file holds the entry Cut, which `findEntry` asks for below, so opening the cut name by
    // mistake would make that lookup succeed.
    standin::writeFile(cut, "[Zarvo]\r\nCut=cut.exe\r\n");
    standin::writeFile(shortened, "[Zarvo]\r\nShort=short.exe\r\n");
    // Taken after both decoy files are written, so the later comparison sees only what
    // `locateMenuFile` adds or removes.
    const std::vector<std::string> before = standin::paths();
    configure(value.c_str());
    standin::answerNext(kIdYes);  // were it asked to create one
    locateMenuFile(owner, menu);

    ASSERT_EQ(boxes().size(), 1u) << "told once, and not asked to create";
    EXPECT_EQ(boxes()[0].text, "The menu file name in WIN.INI is too long: " + shortened);
    EXPECT_EQ(boxes()[0].style, 0x30);
    EXPECT_EQ(standin::paths(), before) << "a file was created";
    EXPECT_TRUE(menu.nameTooLong);
    EXPECT_EQ(recorded(), shortened);

    // Every later load or lookup names the same shortened text and opens nothing.
    ListHandle list = standin::newList();
    // A failed load must leave the rows already listed, so one is put there to be missed.
    standin::list(list).items = {"old"};
    EXPECT_FALSE(loadBlock(owner, list, menu, "[Zarvo]").has_value());
    EXPECT_EQ(standin::list(list).items, std::vector<std::string>{"old"});
    char program[kProgramSize], rest[kRestSize];
    EXPECT_FALSE(findEntry(owner, menu, "[Zarvo]", "Cut", program, rest));
    // One box from `locateMenuFile`, then one each from `loadBlock` and `findEntry`.
    ASSERT_EQ(boxes().size(), 3u);
    for (size_t i : {1u, 2u}) EXPECT_EQ(boxes()[i].text, "Cannot open configuration file " + shortened);
    EXPECT_EQ(standin::openHandles(), 0);
  }
  // 259 characters still fit: the file is used.
  standin::reset();
  // `menu` still has `nameTooLong` set from the loop, so the check below also shows that a usable
  // name clears it.
  SetUp();
  const std::string value = valueOf(259);
  standin::writeFile(value, "[Zarvo]\r\n");
  configure(value.c_str());
  locateMenuFile(owner, menu);
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(menu.nameTooLong);
  EXPECT_EQ(recorded(), value);
}

TEST_F(Location, CreationFailureShowsCannotCreate) {
  standin::addDrive('D');
  // Drive D exists but its menus folder does not. Creation fails and the folder is not made for
  // the user.
  configure("d:\\menus\\my.ini");
  standin::answerNext(kIdYes);
  locateMenuFile(owner, menu);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "Cannot create configuration file d:\\menus\\my.ini...check pathname or diskspace.");
  EXPECT_EQ(boxes()[1].style, 0x30) << "OK and the exclamation icon";
  EXPECT_FALSE(standin::exists("D:\\MENUS\\MY.INI"));
  EXPECT_EQ(standin::beeps(), 0);
}

TEST_F(Location, APartialWriteLeavesNoFile) {
  const size_t size = defaultText().size();
  // No room at all, room for a part, and one byte short. The middle value relies on the default
  // text being longer than 100 bytes.
  for (long budget : {0L, 100L, static_cast<long>(size) - 1}) {
    SCOPED_TRACE(budget);
    standin::reset();
    SetUp();
    standin::setWriteBudget(budget);
    standin::answerNext(kIdYes);
    locateMenuFile(owner, menu);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, "Cannot create configuration file zarvo.ini...check pathname or diskspace.");
    EXPECT_FALSE(standin::exists("C:\\WORK\\zarvo.ini"));
    EXPECT_EQ(standin::openHandles(), 0);
  }
  // Exactly enough room is enough.
  standin::reset();
  SetUp();
  standin::setWriteBudget(static_cast<long>(size));
  standin::answerNext(kIdYes);
  locateMenuFile(owner, menu);
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_EQ(standin::fileBytes("C:\\WORK\\zarvo.ini"), defaultText());
}

TEST_F(Location, APartialWriteRemovesOnlyTheNewFile) {
  // A file of the same name elsewhere on the search path is left alone.
  configure("menus\\zarvo.ini");
  standin::makeDirectory("C:\\WORK\\MENUS");
  standin::writeFile("C:\\WINDOWS\\MENUS\\zarvo.ini", "keep");
  standin::setWriteBudget(10);
  standin::answerNext(kIdYes);
  locateMenuFile(owner, menu);
  EXPECT_FALSE(standin::exists("C:\\WORK\\MENUS\\zarvo.ini"));
  EXPECT_EQ(standin::fileBytes("C:\\WINDOWS\\MENUS\\zarvo.ini"), "keep");
}

TEST_F(Location, AMissingDefaultTextCreatesNoEmptyFile) {
  // A missing resource is a failure, unlike one whose text ends at its first character, which
  // gives an empty file.
  standin::hideResource("INITEXT", true);
  standin::answerNext(kIdYes);
  locateMenuFile(owner, menu);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "Cannot create configuration file zarvo.ini...check pathname or diskspace.");
  EXPECT_FALSE(standin::exists("C:\\WORK\\zarvo.ini"));
}

TEST_F(Location, SomethingUnusableUnderTheNameIsNeverOverwritten) {
  standin::makeDirectory("C:\\WORK\\zarvo.ini");  // the test finds no file, but the name is taken
  // Yes is queued so that a question asked by mistake would be accepted and the attempt to create
  // would go ahead.
  standin::answerNext(kIdYes);
  locateMenuFile(owner, menu);
  EXPECT_TRUE(boxes().empty()) << "not offered for creation";
  EXPECT_EQ(fileAttributes("C:\\WORK\\zarvo.ini"), kAttrDirectory) << "still a directory";
  EXPECT_EQ(recorded(), "C:\\WORK\\zarvo.ini");
}

}  // namespace
}  // namespace zarvo
