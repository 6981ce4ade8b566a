// The reader and reporter against the real system: a real list box, real message boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "menufile/reader.h"
#include "platform/listbox.h"
#include "report/report.h"
#include "resource.h"
#include "text/text.h"

namespace zarvo {
namespace {

// Returns the rows from top to bottom, so one vector comparison checks their number, order and
// texts together.
std::vector<std::string> items(ListHandle list) {
  std::vector<std::string> out;
  for (int i = 0; i < listCount(list); ++i) {
    char buffer[256];
    listText(list, i, buffer, sizeof buffer);
    out.emplace_back(buffer);
  }
  return out;
}

TEST(ReaderOnWindows, LoadBlockFillsARealListBox) {
  std::string dir = fixture::freshDirectory("reader-load");
  std::string path = dir + "\\zarvo.ini";
  // The comment line inside the block is skipped and the blank line ends it, so C is not listed
  // although it follows the same heading.
  fixture::writeFile(path, "; comment\r\n[Zarvo]\r\nB item=b.exe\r\n;skip\r\nA item=a.exe\r\n\r\nC=c\r\n");
  MenuFile menu;
  copyBounded(menu.record.path, path.c_str());

  ListHandle list = fixture::newList();
  // A row from before the load, which must be gone afterwards: loading replaces the list's rows
  // and does not add to them.
  listAppend(list, "old");
  std::optional<int16_t> last = loadBlock(nullptr, list, menu, "[Zarvo]");
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(items(list), (std::vector<std::string>{"B item", "A item"})) << "file order, not sorted";
  EXPECT_EQ(listSelection(list), 0);
  // The result is the index of the last row, not a count: two items give 1.
  EXPECT_EQ(*last, 1);
  EXPECT_EQ(fixture::boxesShown(), 0);
  fixture::destroyList(list);
}

TEST(ReaderOnWindows, MissingBlockShowsNotFoundAndKeepsTheList) {
  std::string dir = fixture::freshDirectory("reader-missing");
  std::string path = dir + "\\zarvo.ini";
  fixture::writeFile(path, "[Other]\r\nA=a\r\n");
  MenuFile menu;
  copyBounded(menu.record.path, path.c_str());

  ListHandle list = fixture::newList();
  listAppend(list, "kept");
  // Without a prepared answer the message box would wait for a user.
  fixture::answerNextBox(IDOK);
  EXPECT_EQ(loadBlock(nullptr, list, menu, "[Zarvo]"), std::nullopt);
  fixture::Box box = fixture::lastBox();
  ASSERT_TRUE(box.shown);
  EXPECT_EQ(box.caption, "Zarvo");
  EXPECT_EQ(box.text, "Could not find information on [Zarvo] in configuration file.");
  // A failed load must leave the earlier rows alone, so the block has to be found before the list
  // is cleared.
  EXPECT_EQ(items(list), std::vector<std::string>{"kept"});
  fixture::destroyList(list);
}

TEST(ReportOnWindows, ShowsTheTableTextWithCaptionAndStyle) {
  struct Row {
    // With 0 the argument itself is the whole text; otherwise the id picks a text from the table
    // and the argument, if there is one, is put into it, as zarvo.ini is in the question about
    // creating a file.
    uint16_t id;
    const char* argument;
    // The rows with 0 and with kStyleNotice expect the same look: one OK button and the
    // exclamation icon.
    uint16_t style;
    int answer;
    const char* text;
    // Stands for buttons and icon together: true means Yes and No with the hand icon, false means
    // OK with the exclamation icon.
    bool yesNo;
  } rows[] = {
      {IDS_TOO_DEEP, nullptr, 0, IDOK, "Zarvo menus cannot be nested past 4 levels.", false},
      {IDS_ASK_CREATE, "zarvo.ini", kStyleAskYesNo, IDYES,
       "Cannot find configuration file zarvo.ini...create a new one?", true},
      {IDS_ASK_CREATE, "zarvo.ini", kStyleAskYesNo, IDNO,
       "Cannot find configuration file zarvo.ini...create a new one?", true},
      {0, "Plain text", kStyleNotice, IDOK, "Plain text", false},
  };
  for (const Row& row : rows) {
    fixture::answerNextBox(row.answer);
    // The same question is asked twice with different answers, which shows that the result is the
    // button pressed and not a fixed value.
    EXPECT_EQ(report(nullptr, row.id, row.argument, row.style), row.answer) << row.text;
    fixture::Box box = fixture::lastBox();
    EXPECT_EQ(box.caption, "Zarvo") << row.text;
    EXPECT_EQ(box.text, row.text);
    EXPECT_EQ(box.hasYes, row.yesNo) << row.text;
    EXPECT_EQ(box.hasNo, row.yesNo) << row.text;
    EXPECT_EQ(box.hasOk, !row.yesNo) << row.text;
    EXPECT_EQ(box.exclamationIcon, !row.yesNo) << row.text;
    EXPECT_EQ(box.handIcon, row.yesNo) << row.text;
  }
}

}  // namespace
}  // namespace zarvo
