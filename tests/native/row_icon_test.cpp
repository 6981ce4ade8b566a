// Which icon a row shows: the file its item would start or open, as the launch plans it, and
// "cannot open" where the run would start nothing of it; nothing told, nothing moved.
#include "launch/row_icon.h"

#include <gtest/gtest.h>

#include <string>

#include "launch/sequence.h"
#include "platform/dos.h"
#include "standin/standin.h"
#include "text/text.h"

namespace zarvo {
namespace {

class RowIcons : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::reset();
    standin::addDrive('D');
    standin::makeDirectory("C:\\WINDOWS\\SYSTEM");
    standin::writeFile("C:\\WINDOWS\\SYSTEM\\P1.EXE", "MZ");
    standin::makeDirectory("C:\\WORK\\TOOLS");
    standin::writeFile("C:\\WORK\\tools\\t.exe", "MZ");
    standin::writeFile("C:\\WORK\\local.exe", "MZ");
    standin::writeFile("C:\\WORK\\FAKE.EXE", "not a program");  // a document named .EXE
    standin::writeFile("C:\\WORK\\run.bat", "@echo off");
    standin::writeFile("C:\\WORK\\tool.lnk", "L");
    standin::makeDirectory("C:\\WORK\\DIR.EXE");
    standin::writeFile("D:\\DATA\\X.TXT", "");
    standin::writeFile("D:\\DATA\\here.exe", "MZ");
    changeDirectory("C:\\WORK");
    initial = saveInitialDirectory();
    changeDirectory("C:\\WINDOWS");
    standin::writeFile("C:\\ZARVO.INI", menu);
    copyBounded(record.record.path, "C:\\ZARVO.INI");
  }

  RowIcon iconFor(const char* item, const char* block = "[Zarvo]") {
    return rowIconFor(record, block, item, settings, initial);
  }

  const std::string menu =
      "[Zarvo]\r\n"
      "System=p1.exe, d:\\data\\x.txt\r\n"
      "Tool=tools\\t.exe\r\n"
      "Local=local\r\n"
      "Beside its argument=here.exe d:\\data\\x.txt\r\n"
      "Missing first=nothere.exe p1.exe\r\n"
      "Batch=run.bat\r\n"
      "Document named as a program=fake.exe\r\n"
      "Folder named as a program=dir.exe\r\n"
      "Submenu=...\r\n"
      "Report=d:\\data\\x.txt\r\n"
      "Report not there=d:\\data\\gone.txt\r\n"
      "Shortcut=c:\\work\\tool.lnk\r\n"
      "Folder=d:\\data\r\n"
      "Address=https://intranet.example/page\r\n"
      "Open quote=\"p1.exe\r\n"
      "Empty=\r\n"
      "Twice=p1.exe\r\n"
      "Twice=nothere.exe\r\n"
      "[Other]\r\n"
      "Elsewhere=p1.exe\r\n";
  MenuFile record;
  Settings settings;
  InitialDirectory initial;
};

TEST_F(RowIcons, TheIconIsOfTheFileTheItemsFirstProgramStarts) {
  struct Row {
    const char* item;
    IconKind kind;
    const char* path;
  };
  const Row rows[] = {
      {"System", IconKind::Program, "C:\\WINDOWS\\SYSTEM\\p1.exe"},
      {"Tool", IconKind::Program, "C:\\WORK\\tools\\t.exe"},  // from the initial directory
      {"Local", IconKind::Program, "C:\\WORK\\local.exe"},     // ".exe" added as the search adds it
      {"Beside its argument", IconKind::Program, "D:\\DATA\\here.exe"},
      {"Missing first", IconKind::CannotOpen, ""},  // the second program is found, the first not
      {"Batch", IconKind::Document, "C:\\WORK\\run.bat"},
      {"Document named as a program", IconKind::CannotOpen, ""},
      {"Folder named as a program", IconKind::CannotOpen, ""},
      {"Submenu", IconKind::Submenu, ""},
      {"Report", IconKind::Document, "d:\\data\\x.txt"},
      {"Report not there", IconKind::CannotOpen, ""},
      {"Shortcut", IconKind::Shortcut, "c:\\work\\tool.lnk"},
      {"Folder", IconKind::Folder, "d:\\data"},
      {"Address", IconKind::Address, "https://intranet.example/page"},
      {"Open quote", IconKind::CannotOpen, ""},  // refused: nothing of it starts
      {"Empty", IconKind::None, ""},
      {"Twice", IconKind::Program, "C:\\WINDOWS\\SYSTEM\\p1.exe"},  // the entry opening finds
      {"Not in the file", IconKind::CannotOpen, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    const RowIcon icon = iconFor(row.item);
    EXPECT_EQ(icon.kind, row.kind);
    EXPECT_STREQ(icon.path, row.path);
  }
  EXPECT_EQ(iconFor("Elsewhere", "[Other]").kind, IconKind::Program);
  EXPECT_EQ(iconFor("System", "[No such block]").kind, IconKind::CannotOpen);
  record.nameTooLong = true;  // a shortened "Config File" is never opened
  EXPECT_EQ(iconFor("System").kind, IconKind::CannotOpen);
}

// The icon is looked up off the window: it tells nobody, starts nothing and moves nothing,
// and a menu file it cannot open is "cannot open" without a word.
TEST_F(RowIcons, LookingUpTellsNothingStartsNothingAndMovesNothing) {
  for (const char* item : {"System", "Beside its argument", "Missing first", "Not in the file"})
    iconFor(item);
  standin::removePath("C:\\ZARVO.INI");
  EXPECT_EQ(iconFor("System").kind, IconKind::CannotOpen);
  EXPECT_TRUE(standin::launches().empty());
  EXPECT_TRUE(standin::shownBoxes().empty());
  EXPECT_EQ(standin::openHandles(), 0);
  EXPECT_EQ(currentDrive(), 3);
  char here[kPathSize];
  ASSERT_TRUE(currentDirectory(4, here, sizeof here));
  EXPECT_STREQ(here, "D:\\");
  ASSERT_TRUE(currentDirectory(3, here, sizeof here));
  EXPECT_STREQ(here, "C:\\WINDOWS");
}

}  // namespace
}  // namespace zarvo
