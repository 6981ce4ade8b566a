// The real main window in this test process, set up on a menu file of the test's own.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "menufile/reader.h"
#include "resource.h"
#include "settings/settings.h"
#include "ui/main_window.h"
#include "ui/message_loop.h"

namespace zarvo::ui_test {

inline std::string folderOfThisExe() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string full(path, n);
  return full.substr(0, full.find_last_of('\\') + 1);
}

inline std::string windowText(HWND window) {
  char buffer[256];
  int n = GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

// The top-level window titled `title` once it shows (within about 7.5 s), or nullptr.
inline HWND waitForWindowTitled(const char* title) {
  HWND found = nullptr;
  for (int i = 0; i < 150 && found == nullptr; ++i) {
    Sleep(50);
    found = FindWindowA(nullptr, title);
  }
  return found;
}

inline std::vector<std::string> listItems(HWND list) {
  std::vector<std::string> out;
  LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char buffer[256] = {};
    if (SendMessageA(list, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof buffer))
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
    out.emplace_back(buffer);
  }
  return out;
}

inline const std::vector<std::string>& defaultTopItems() {
  static const std::vector<std::string> items = {"Windows Write", "Control Panel", "Pif Editor",
                                                 "Edit WIN.INI",  "More Applications", "Menu 2"};
  return items;
}

// Each test gets a fresh directory; "Config File" in WIN.INI points at `menuPath` there.
// The profile keys are put back to their defaults afterwards.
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
    setProfile("Icons", nullptr);
  }

  static void setProfile(const char* key, const char* value) {
    WriteProfileStringA(kProfileSection, key, value);
  }

  // A copy of the recorder child under `name` in the test directory; returns its full path.
  std::string recorderAs(const std::string& name) {
    std::string target = dir + "\\" + name;
    std::string recorder = folderOfThisExe() + "recorder.exe";
    EXPECT_TRUE(CopyFileA(recorder.c_str(), target.c_str(), FALSE)) << recorder;
    return target;
  }

  // Writes `blocks` as the menu file with every "REC" replaced by a copy of the recorder
  // named `recorderName`; returns the copy's full path.
  std::string writeMenuWithRecorder(const std::string& blocks, const std::string& recorderName = "zrec.exe") {
    const std::string recorder = recorderAs(recorderName);
    std::string text;
    size_t from = 0;
    for (size_t at; (at = blocks.find("REC", from)) != std::string::npos; from = at + 3)
      text += blocks.substr(from, at - from) + recorder;
    text += blocks.substr(from);
    fixture::writeFile(menuPath, text);
    return recorder;
  }

  // Creates the main window (answering the first-run question with `firstRunAnswer` if it
  // comes) and shows it as the program does; its first size comes with the showing.
  void create(int firstRunAnswer = IDYES, bool show = true) {
    // Registered once a process; a class an earlier test in this process left is as good.
    WNDCLASSA existing;
    static bool registered = registerMainClass(GetModuleHandleA(nullptr)) ||
                             GetClassInfoA(GetModuleHandleA(nullptr), kMainClassName, &existing);
    ASSERT_TRUE(registered);
    fixture::answerNextBox(firstRunAnswer);
    window = createMainWindow(GetModuleHandleA(nullptr), state);
    ASSERT_NE(window, nullptr);
    list = state.list;
    ASSERT_NE(list, nullptr);
    accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), "Zarvo");
    ASSERT_NE(accelerators, nullptr);
    if (show) {
      ShowWindow(window, SW_SHOWNORMAL);
      UpdateWindow(window);
      pump();
    }
  }

  // The title as a run that told nothing leaves it, once its timer has shown it: pumps
  // until no title waits, for at most two seconds.
  std::string titleAfterRun() {
    const DWORD end = GetTickCount() + 2000;
    while (state.titleSoon[0] != '\0' && GetTickCount() < end) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      pump();
    }
    return windowText(window);
  }

  // Handles every queued message the way the program's loop does.
  void pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quitSeen = true;
        quitCode = static_cast<int>(message.wParam);
        continue;
      }
      routeMessage(message, state, accelerators);
    }
  }

  void command(WORD id, WORD code = 0) {
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, code), 0);
  }

  // Opens item `index` as a double-click does.
  void doubleClick(int index) {
    SendMessageA(list, LB_SETCURSEL, index, 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
  }

  int level() const { return state.levels.level; }

  int indexOf(const std::string& item) {
    return static_cast<int>(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(item.c_str())));
  }

  // A key pressed in the list with the given modifiers held, through the loop's routing.
  void press(WORD key, bool shift = false, bool control = false) {
    BYTE state[256] = {};
    if (shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    if (control) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    SetKeyboardState(state);
    SetFocus(list);
    PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
    pump();
    BYTE none[256] = {};
    SetKeyboardState(none);
  }

  void TearDown() override {
    if (window != nullptr && IsWindow(window)) DestroyWindow(window);
    pump();
    SetEnvironmentVariableA("ZARVO_RECORDER_LOG", nullptr);
    for (const char* key : {"Config File", "StartApps", "Minimize Zarvo", "Minimize Secondary", "Icons"})
      setProfile(key, nullptr);
  }

  fixture::KeepDirectory keep;
  MainWindowState state;  // the window's state, owned here as WinMain owns it
  std::string dir, menuPath, log;
  HWND window = nullptr;
  HWND list = nullptr;
  HACCEL accelerators = nullptr;
  bool quitSeen = false;
  int quitCode = -1;
};

}  // namespace zarvo::ui_test
