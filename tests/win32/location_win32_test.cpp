// Finding and creating the menu file with the real open-file call and message boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "menufile/location.h"
#include "menufile/reader.h"
#include "platform/dos.h"
#include "platform/resources.h"

namespace zarvo {
namespace {

// The stored default text (it holds no NUL or Ctrl-Z, so all of it is written).
std::string defaultText() { return fixture::textResource("INITEXT"); }

// Paths are compared through this, so a difference in letter case alone doesn't fail a test. The
// cast to unsigned char matters because tolower is undefined for negative values, which a plain
// char above 127 can be.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

// Each test starts in a fresh directory with no "Config File" entry in the profile, so a null
// argument to locateMenuFile leads to zarvo.ini in that directory unless the test sets the entry
// itself.
class LocationOnWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fixture::freshDirectory("location");
    // Drives count from 1 for A, so 3 is C. The drive is selected first because each drive has its
    // own current directory.
    selectDrive(3);
    ASSERT_EQ(changeDirectory(dir.c_str()), 0);
    // A null value deletes the entry. The profile outlives the test, so TearDown deletes it again.
    WriteProfileStringA("Zarvo", "Config File", nullptr);
  }
  void TearDown() override { WriteProfileStringA("Zarvo", "Config File", nullptr); }

  fixture::KeepDirectory keep;
  std::string dir;
  MenuFile menu;
};

TEST_F(LocationOnWindows, FirstRunCreatesTheDefaultFileAfterYes) {
  int before = fixture::boxesShown();
  // The answer is set beforehand because locateMenuFile doesn't return until its box is answered.
  fixture::answerNextBox(IDYES);
  locateMenuFile(nullptr, menu);
  ASSERT_EQ(fixture::boxesShown(), before + 1);
  fixture::Box box = fixture::lastBox();
  EXPECT_EQ(box.caption, "Zarvo");
  EXPECT_EQ(box.text, "Cannot find configuration file zarvo.ini...create a new one?");
  EXPECT_TRUE(box.hasYes && box.hasNo);
  EXPECT_FALSE(box.hasOk);
  EXPECT_TRUE(box.handIcon);

  std::string bytes = fixture::readFile(dir + "\\zarvo.ini");
  std::string expected = defaultText();
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(bytes, expected);
  // 21 is the length of that last line: 19 characters plus CR and LF.
  EXPECT_EQ(bytes.substr(bytes.size() - 21), "Nothing=nothing.exe\r\n") << "nothing after the text";
  EXPECT_EQ(lower(menu.record.path), lower(dir + "\\zarvo.ini"));

  // Found the second time: no question, and the file is not written again.
  fixture::writeFile(dir + "\\zarvo.ini", "[Zarvo]\r\n");
  // Emptied so that the path checked below must come from the second call.
  menu = MenuFile{};
  locateMenuFile(nullptr, menu);
  EXPECT_EQ(fixture::boxesShown(), before + 1);
  EXPECT_EQ(fixture::readFile(dir + "\\zarvo.ini"), "[Zarvo]\r\n");
  EXPECT_EQ(lower(menu.record.path), lower(dir + "\\zarvo.ini"));
}

TEST_F(LocationOnWindows, NoCreatesNothingAndRecordsThePathTried) {
  fixture::answerNextBox(IDNO);
  locateMenuFile(nullptr, menu);
  EXPECT_EQ(fixture::lastBox().text, "Cannot find configuration file zarvo.ini...create a new one?");
  EXPECT_FALSE(fixture::exists(dir + "\\zarvo.ini"));
  EXPECT_EQ(lower(menu.record.path), lower(dir + "\\zarvo.ini"));
}

TEST_F(LocationOnWindows, AnUncreatablePathShowsCannotCreate) {
  // The folder "missing" is never made, so creating a file inside it fails even after Yes.
  std::string name = dir + "\\missing\\my.ini";
  WriteProfileStringA("Zarvo", "Config File", name.c_str());
  int before = fixture::boxesShown();
  fixture::answerNextBox(IDYES);
  locateMenuFile(nullptr, menu);
  // Two boxes: the question, then the failure message, which is the one lastBox returns.
  ASSERT_EQ(fixture::boxesShown(), before + 2);
  fixture::Box box = fixture::lastBox();
  EXPECT_EQ(box.text, "Cannot create configuration file " + name + "...check pathname or diskspace.");
  EXPECT_TRUE(box.hasOk);
  EXPECT_TRUE(box.exclamationIcon);
  EXPECT_FALSE(fixture::exists(name));
  EXPECT_STREQ(menu.configuredName, name.c_str());
}

}  // namespace
}  // namespace zarvo
