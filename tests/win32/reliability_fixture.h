// The real main window in this test process on a menu file and WIN.INI keys of the
// test's own, for the fault and nothing-lost tests: it creates and drives the window as
// the program's loop does, runs the Options dialog with a user's clicks, and puts the
// profile keys back afterwards.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs_win32.h"
#include "main_window_fixture.h"
#include "recorder_log.h"

namespace zarvo::reliability {

constexpr const char* kWinIni = "C:\\windows\\win.ini";

using ui_test::folderOfThisExe;
using ui_test::listItems;
using ui_test::windowText;

// The main window test set-up, with the Options dialog driven by clicks and WIN.INI made
// writable again afterwards.
class ReliabilityTest : public ui_test::MainWindowTest {
 protected:
  // Opens `item` of the list as a double-click does; false when the list lacks it.
  bool open(const std::string& item) {
    int index = indexOf(item);
    if (index == LB_ERR) return false;
    doubleClick(index);
    pump();
    return true;
  }

  // The Options command, with a user clicking `clicks` (ending in IDOK or IDCANCEL).
  void options(const std::vector<int>& clicks) {
    const fixture::OptionsDriven run = fixture::driveOptions(clicks, [&] {
      command(CMD_OPTIONS);
      pump();
    });
    EXPECT_TRUE(run.seen) << "the Options dialog came up";
  }

  void TearDown() override {
    SetFileAttributesA(kWinIni, FILE_ATTRIBUTE_NORMAL);
    ui_test::MainWindowTest::TearDown();
  }
};

}  // namespace zarvo::reliability
