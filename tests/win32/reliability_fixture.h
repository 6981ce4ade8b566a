// The real main window in this test process on a menu file and WIN.INI keys of the
// test's own, for the fault and nothing-lost tests: it creates and drives the window as
// the program's loop does, runs the Options dialog with a user's clicks, and puts the
// profile keys back afterwards.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "recorder_log.h"

namespace zarvo::reliability {

constexpr const char* kWinIni = "C:\\windows\\win.ini";

using ui_test::folderOfThisExe;
using ui_test::listItems;
using ui_test::windowText;

// Clicks a user makes in the Options dialog once it is up; the last is OK or Cancel.
struct OptionsRun {
  std::vector<int> clicks;
  bool seen = false;
  HHOOK hook = nullptr;
};
inline OptionsRun& optionsRun() {
  static OptionsRun run;
  return run;
}

inline LRESULT CALLBACK driveOptions(int code, WPARAM wp, LPARAM lp) {
  HWND window = reinterpret_cast<HWND>(wp);
  if (code == HCBT_ACTIVATE) {
    char cls[32];
    GetClassNameA(window, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") == 0 && GetDlgItem(window, IDC_OPT_MINIMIZE_SECONDARY) != nullptr) {
      OptionsRun& run = optionsRun();
      if (!run.seen) {
        run.seen = true;
        for (int id : run.clicks) PostMessageA(GetDlgItem(window, id), BM_CLICK, 0, 0);
      }
      // The dialog is driven here alone; nothing further down the chain needs to see it.
      return 0;
    }
  }
  return CallNextHookEx(optionsRun().hook, code, wp, lp);
}

// The main window test set-up, answering No to a first-run question unless told, with the
// Options dialog driven by clicks and WIN.INI made writable again afterwards.
class MainWindowTest : public ui_test::MainWindowTest {
 protected:
  void create(int firstRunAnswer = IDNO, bool show = true) {
    ui_test::MainWindowTest::create(firstRunAnswer, show);
  }

  void command(WORD id) {
    ui_test::MainWindowTest::command(id);
    pump();
  }

  // Opens `item` of the list as a double-click does; false when the list lacks it.
  bool open(const std::string& item) {
    int index = indexOf(item);
    if (index == LB_ERR) return false;
    doubleClick(index);
    pump();
    return true;
  }

  // The Options command, with a user clicking `clicks` (ending in IDOK or IDCANCEL).
  void options(std::vector<int> clicks) {
    OptionsRun& run = optionsRun();
    run = OptionsRun{};
    run.clicks = std::move(clicks);
    run.hook = SetWindowsHookExA(WH_CBT, driveOptions, nullptr, GetCurrentThreadId());
    command(CMD_OPTIONS);
    UnhookWindowsHookEx(run.hook);
    EXPECT_TRUE(run.seen) << "the Options dialog came up";
  }

  void TearDown() override {
    SetFileAttributesA(kWinIni, FILE_ATTRIBUTE_NORMAL);
    ui_test::MainWindowTest::TearDown();
  }
};

}  // namespace zarvo::reliability
