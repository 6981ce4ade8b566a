// The list follows the menu file under Wine: the real main window, its own loop's wait on
// the folder, and the file changed from outside in each way an editor saves it.
#include <windows.h>

#include "main_window_fixture.h"
#include "ui/find_line.h"
#include "ui/menu_watch.h"

namespace zarvo::ui_test {
namespace {

// Counts the times the list is emptied for a new read (its LB_RESETCONTENT).
WNDPROC listProc = nullptr;
int listResets = 0;
LRESULT CALLBACK countingListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == LB_RESETCONTENT) ++listResets;
  return CallWindowProcA(listProc, list, message, wParam, lParam);
}

const char* const kMenu =
    "[Zarvo]\r\nOne=x.exe\r\nSub=...\r\nThree=x.exe\r\n\r\n[Sub]\r\nIn Sub=x.exe\r\nDeep=...\r\n\r\n"
    "[Deep]\r\nFirst=x.exe\r\nSecond=x.exe\r\n";

class Following : public MainWindowTest {
 protected:
  void SetUp() override {
    useDirectory("follow");
    fixture::writeFile(menuPath, kMenu);
    create();
    listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countingListProc)));
    listResets = 0;
  }
  void TearDown() override {
    SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProc));
    MainWindowTest::TearDown();
  }

  // Runs the program's loop (its wait included) for `ms`.
  void runFor(DWORD ms) {
    const DWORD start = GetTickCount();
    for (DWORD now = start; now - start < ms; now = GetTickCount()) {
      waitForInput(state, ms - (now - start));
      pump();
    }
  }
  // Runs the loop until the list shows `items` or 2 s went by; the milliseconds it took.
  DWORD runUntil(const std::vector<std::string>& items) {
    const DWORD start = GetTickCount();
    while (listItems(list) != items && GetTickCount() - start < 2000) runFor(20);
    return GetTickCount() - start;
  }
  std::string selected() {
    char text[64] = {};
    SendMessageA(list, LB_GETTEXT, SendMessageA(list, LB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(text));
    return text;
  }
  void openItem(const std::string& item) { doubleClick(indexOf(item)); pump(); }

  // A save the way many editors make it: a new file, renamed over the old one.
  void saveByRename(const std::string& bytes) {
    const std::string temporary = dir + "\\zarvo.ini.new";
    fixture::writeFile(temporary, bytes);
    ASSERT_TRUE(MoveFileExA(temporary.c_str(), menuPath.c_str(), MOVEFILE_REPLACE_EXISTING));
  }
};

TEST_F(Following, EachWayOfSavingShowsWithinASecondKeepingTheSelection) {
  enum class Save { InPlace, Replaced, RenamedOver };
  struct Row {
    const char* what;
    Save save;
  } rows[] = {{"written in place", Save::InPlace},
              {"replaced", Save::Replaced},
              {"renamed over", Save::RenamedOver}};
  const int boxes = fixture::boxesShown();
  int round = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SendMessageA(list, LB_SETCURSEL, indexOf("Three"), 0);
    const std::string added = "Added " + std::to_string(++round);
    std::string bytes = kMenu;
    bytes.insert(bytes.find("One="), added + "=x.exe\r\n");
    listResets = 0;
    if (row.save == Save::InPlace) {
      HANDLE file = CreateFileA(menuPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(file, INVALID_HANDLE_VALUE);
      DWORD written;
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
      SetEndOfFile(file);
      CloseHandle(file);
    } else if (row.save == Save::Replaced) {
      DeleteFileA(menuPath.c_str());
      fixture::writeFile(menuPath, bytes);
    } else {
      saveByRename(bytes);
    }
    const DWORD took = runUntil({added, "One", "Sub", "Three"});
    EXPECT_LT(took, 1000u) << "shown within a second";
    EXPECT_EQ(selected(), "Three") << "the selected item, by its text";
    EXPECT_EQ(listResets, 1) << "read once";
    fixture::writeFile(menuPath, kMenu);
    runUntil({"One", "Sub", "Three"});
  }
  EXPECT_EQ(fixture::boxesShown(), boxes) << fixture::lastBox().text;
}

TEST_F(Following, ABurstOfWritesIsReadOnceAndOtherFilesNotAtAll) {
  fixture::writeFile(dir + "\\other.txt", "not the menu");
  runFor(400);
  EXPECT_EQ(listResets, 0) << "another file of the folder";

  for (int i = 0; i < 20; ++i) {
    std::string bytes = kMenu;
    bytes.insert(bytes.find("One="), "Burst=" + std::to_string(i) + "\r\n");
    fixture::writeFile(menuPath, bytes);
    Sleep(5);
  }
  runUntil({"Burst", "One", "Sub", "Three"});
  runFor(400);
  EXPECT_EQ(listItems(list), (std::vector<std::string>{"Burst", "One", "Sub", "Three"}));
  EXPECT_EQ(listResets, 1);
}

TEST_F(Following, ABlockThatGoesAwayTakesTheViewToItsMenuQuietly) {
  openItem("Sub");
  openItem("Deep");
  ASSERT_EQ(level(), 2);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  const int boxes = fixture::boxesShown();

  // Mid-save: the file empty for a moment, then without [Deep].
  fixture::writeFile(menuPath, "");
  runFor(300);
  EXPECT_EQ(level(), 2) << "nothing loads: the list stays";
  EXPECT_EQ(listItems(list), (std::vector<std::string>{"First", "Second"}));
  const std::string shorter = "[Zarvo]\r\nOne=x.exe\r\nSub=...\r\n\r\n[Sub]\r\nNew=x.exe\r\nDeep=...\r\n";
  saveByRename(shorter);
  runUntil({"New", "Deep"});
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(windowText(window), "Zarvo Sub");
  EXPECT_EQ(selected(), "Deep") << "on the item that led to the gone block";
  EXPECT_EQ(fixture::boxesShown(), boxes) << fixture::lastBox().text;

  // And items open as ever afterwards: Back goes where it would have gone.
  command(CMD_BACK);
  pump();
  EXPECT_EQ(listItems(list), (std::vector<std::string>{"One", "Sub"}));
}

TEST_F(Following, ADialogUpPutsTheReadOffUntilItCloses) {
  EnableWindow(window, FALSE);  // as a modal dialog of Zarvo's does
  std::string bytes = kMenu;
  bytes.insert(bytes.find("One="), "Later=x.exe\r\n");
  fixture::writeFile(menuPath, bytes);
  runFor(500);
  EXPECT_EQ(listResets, 0);
  EnableWindow(window, TRUE);
  EXPECT_LT(runUntil({"Later", "One", "Sub", "Three"}), 1000u);
}

// The file followed is the one located at start: a new "Config File" waits for the next.
TEST_F(Following, ANewConfigFileTakesEffectAtTheNextStartOnly) {
  const std::string other = dir + "\\other.ini";
  fixture::writeFile(other, "[Zarvo]\r\nOther=x.exe\r\n");
  setProfile("Config File", other.c_str());
  fixture::writeFile(other, "[Zarvo]\r\nOther=x.exe\r\nChanged=x.exe\r\n");
  runFor(400);
  EXPECT_EQ(listItems(list), (std::vector<std::string>{"One", "Sub", "Three"}));
  std::string bytes = kMenu;
  bytes.insert(bytes.find("One="), "Still=x.exe\r\n");
  fixture::writeFile(menuPath, bytes);
  EXPECT_LT(runUntil({"Still", "One", "Sub", "Three"}), 1000u) << "the file in use is followed";
}

TEST_F(Following, AFindInProgressRunsAgainOnTheNewFileAndTheMenuFollowsWhenItEnds) {
  SendMessageA(list, LB_SETCURSEL, indexOf("Three"), 0);
  ASSERT_TRUE(typedInList(state, L'z'));
  ASSERT_TRUE(findActive(state));
  ASSERT_EQ(listItems(list), std::vector<std::string>{}) << "no match yet";

  std::string bytes = kMenu;
  bytes.insert(bytes.find("One="), "Zed=x.exe\r\n");
  saveByRename(bytes);
  EXPECT_LT(runUntil({"Zed"}), 1000u) << "the find's results for the new file";
  EXPECT_TRUE(findActive(state)) << "the find goes on";

  endFind(state);
  EXPECT_LT(runUntil({"Zed", "One", "Sub", "Three"}), 1000u) << "the menu from before, as the file is now";
  EXPECT_EQ(selected(), "Three");
}

}  // namespace
}  // namespace zarvo::ui_test
