// The help window as the real main window opens it: F1 through the program's own loop
// routing, one window at a time, and gone with the main window.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "resource.h"
#include "ui/main_window.h"
#include "ui/message_loop.h"

namespace zarvo {
namespace {

// Routes what is queued as the program's loop would, until the queue is empty or the quit
// message comes; true when it came.
bool route(MainWindowState& state, HACCEL accelerators) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return true;
    routeMessage(msg, state, accelerators);
  }
  return false;
}

void press(HWND target, WPARAM key) {
  PostMessageA(target, WM_KEYDOWN, key, 1);
  PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}

TEST(HelpFromTheMainWindow, F1OpensOneHelpWindowItsKeysScrollAndClosingTheMainWindowClosesBoth) {
  std::string dir = fixture::freshDirectory("help-main");
  std::string menu = dir + "\\zarvo.ini";
  fixture::writeFile(menu, "[Zarvo]\r\nOne=one.exe\r\nTwo=two.exe\r\n");
  WriteProfileStringA("Zarvo", "Config File", menu.c_str());

  HINSTANCE instance = GetModuleHandleA(nullptr);
  registerMainClass(instance);  // a class left from an earlier test in this process is fine
  MainWindowState state;
  HWND main = createMainWindow(instance, state);
  ASSERT_NE(main, nullptr);
  HACCEL accelerators = LoadAcceleratorsA(instance, "Zarvo");
  ASSERT_NE(accelerators, nullptr);
  ShowWindow(main, SW_SHOWNORMAL);
  UpdateWindow(main);
  route(state, accelerators);
  HWND list = GetDlgItem(main, IDC_LIST);
  ASSERT_NE(list, nullptr);
  SetFocus(list);

  press(list, VK_F1);
  route(state, accelerators);
  HWND help = state.help.window;
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(GetWindow(help, GW_OWNER), main);
  HWND bar = GetDlgItem(help, IDC_HELP_SCROLL);
  EXPECT_EQ(GetFocus(), bar);

  // Its keys reach the help window before the main window's accelerators.
  press(bar, VK_DOWN);
  press(bar, VK_DOWN);
  route(state, accelerators);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 2);
  press(bar, VK_ESCAPE);  // Back in the main window; nothing in the help window
  press(bar, VK_RETURN);
  route(state, accelerators);
  EXPECT_EQ(state.help.window, help);
  EXPECT_TRUE(IsWindowVisible(help));

  // F1 again, from the main window: the same window comes to the front.
  SetActiveWindow(main);
  SetFocus(list);
  route(state, accelerators);
  press(list, VK_F1);
  route(state, accelerators);
  EXPECT_EQ(state.help.window, help);
  EXPECT_EQ(GetActiveWindow(), help);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 2);

  SendMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(route(state, accelerators)) << "the quit message";
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(IsWindow(help));
  EXPECT_EQ(state.help.window, nullptr);
  WriteProfileStringA("Zarvo", "Config File", nullptr);
}

}  // namespace
}  // namespace zarvo
