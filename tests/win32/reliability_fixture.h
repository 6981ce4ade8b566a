// The real main window in this test process on a menu file and WIN.INI keys of the
// test's own, for the fault and nothing-lost tests: it creates and drives the window as
// the program's loop does, runs the Options dialog with a user's clicks, and puts the
// profile keys back afterwards.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "menufile/reader.h"
#include "recorder_log.h"
#include "resource.h"
#include "settings/settings.h"
#include "ui/main_window.h"

namespace zarvo::reliability {

constexpr const char* kWinIni = "C:\\windows\\win.ini";

inline std::vector<std::string> listItems(HWND list) {
  std::vector<std::string> out;
  LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char buffer[300] = {};
    if (SendMessageA(list, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof buffer))
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
    out.emplace_back(buffer);
  }
  return out;
}

inline std::string windowText(HWND window) {
  char buffer[256];
  int n = GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

inline std::string folderOfThisExe() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string full(path, n);
  return full.substr(0, full.find_last_of('\\') + 1);
}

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

class MainWindowTest : public ::testing::Test {
 protected:
  void useDirectory(const std::string& name) {
    dir = fixture::freshDirectory(name);
    menuPath = dir + "\\zarvo.ini";
    log = dir + "\\recorder.log";
    SetEnvironmentVariableA("ZARVO_RECORDER_LOG", log.c_str());
    setProfile("Config File", menuPath.c_str());
    setProfile("StartApps", "1");
    setProfile("Minimize Zarvo", "0");
    setProfile("Minimize Secondary", "1");
  }

  static void setProfile(const char* key, const char* value) {
    WriteProfileStringA(kProfileSection, key, value);
  }

  // A copy of the recorder child as `name` in the test directory; its full path.
  std::string recorderAs(const std::string& name) {
    std::string target = dir + "\\" + name;
    std::string recorder = folderOfThisExe() + "recorder.exe";
    EXPECT_TRUE(CopyFileA(recorder.c_str(), target.c_str(), FALSE)) << recorder;
    return target;
  }

  // Creates the main window as the program does (the first-run question, if it comes, is
  // answered `firstRunAnswer`) and shows it, which loads the top block.
  void create(int firstRunAnswer = IDNO, bool show = true) {
    static bool registered = registerMainClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(registered);
    fixture::answerNextBox(firstRunAnswer);
    window = createMainWindow(GetModuleHandleA(nullptr), const_cast<LPSTR>(""));
    ASSERT_NE(window, nullptr);
    list = mainWindowState().list;
    accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), "Zarvo");
    if (show) {
      ShowWindow(window, SW_SHOWNORMAL);
      UpdateWindow(window);
      pump();
    }
  }

  void pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue;
      routeMessage(message, window, accelerators);
    }
  }

  void command(WORD id) {
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    pump();
  }

  // Opens `item` of the list as a double-click does; false when the list lacks it.
  bool open(const std::string& item) {
    LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(item.c_str()));
    if (index == LB_ERR) return false;
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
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
    if (window != nullptr && IsWindow(window)) DestroyWindow(window);
    pump();
    SetEnvironmentVariableA("ZARVO_RECORDER_LOG", nullptr);
    SetFileAttributesA(kWinIni, FILE_ATTRIBUTE_NORMAL);
    for (const char* key : {"Config File", "StartApps", "Minimize Zarvo", "Minimize Secondary"})
      setProfile(key, nullptr);
  }

  fixture::KeepDirectory keep;
  std::string dir, menuPath, log;
  HWND window = nullptr;
  HWND list = nullptr;
  HACCEL accelerators = nullptr;
};

}  // namespace zarvo::reliability
