// The hotkey under Wine: taken at start (quietly left to whoever holds it), set in Options
// (told once when another program holds it), and calling the real main window up and
// sending it down again with real key input.
#include <windows.h>

#include <commctrl.h>

#include "dialogs_win32.h"
#include "main_window_fixture.h"
#include "ui/options_dialog.h"

namespace zarvo::ui_test {
namespace {

// A key nothing else in the prefix takes.
constexpr UINT kModifiers = MOD_CONTROL | MOD_ALT;
constexpr UINT kKey = VK_F11;
constexpr const char* kKeyText = "Ctrl+Alt+F11";

class Hotkey : public MainWindowTest {
 protected:
  void SetUp() override {
    useDirectory("hotkey");
    fixture::writeFile(menuPath, "[Zarvo]\r\nOne=x.exe\r\nTwo=x.exe\r\nThree=x.exe\r\n");
  }
  void TearDown() override {
    if (other != nullptr) DestroyWindow(other);
    MainWindowTest::TearDown();
    setProfile("Hotkey", nullptr);
  }

  // Another program's window (a plain top-level window of this process's own).
  HWND otherWindow() {
    if (other == nullptr)
      other = CreateWindowA("STATIC", "another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                            100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    return other;
  }

  // Whether someone holds the key: a registration of our own fails.
  bool keyHeld() {
    if (RegisterHotKey(otherWindow(), 77, kModifiers, kKey)) {
      UnregisterHotKey(otherWindow(), 77);
      return false;
    }
    return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
  }

  // The key pressed and let go as the keyboard sends it.
  void pressHotkey() {
    const WORD keys[] = {VK_CONTROL, VK_MENU, static_cast<WORD>(kKey)};
    INPUT input[6] = {};
    for (int i = 0; i < 3; ++i) {
      input[i].type = input[5 - i].type = INPUT_KEYBOARD;
      input[i].ki.wVk = input[5 - i].ki.wVk = keys[i];
      input[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    SendInput(6, input, sizeof(INPUT));
    for (int i = 0; i < 20; ++i) {
      Sleep(10);
      pump();
    }
  }

  // Runs Options from the main window's menu command, setting the hotkey control to
  // `value` (HKM_SETHOTKEY's form) before OK.
  WORD runOptionsSetting(WORD value) {
    WORD shown = 0;
    fixture::driveOptions(
        {IDOK}, [&] { command(CMD_OPTIONS); },
        [&](HWND dialog) {
          HWND control = GetDlgItem(dialog, IDC_OPT_HOTKEY);
          shown = LOWORD(SendMessageA(control, HKM_GETHOTKEY, 0, 0));
          SendMessageA(control, HKM_SETHOTKEY, value, 0);
        });
    pump();
    return shown;
  }

  std::string profileHotkey() {
    char value[64];
    GetProfileStringA("Zarvo", "Hotkey", "(missing)", value, sizeof value);
    return value;
  }

  HWND other = nullptr;
};

TEST_F(Hotkey, TakenAtStartAndGivenUpAtTheEnd) {
  setProfile("Hotkey", kKeyText);
  create();
  EXPECT_TRUE(keyHeld()) << "Zarvo holds it";
  DestroyWindow(window);
  pump();
  EXPECT_FALSE(keyHeld()) << "given up with the window";
}

TEST_F(Hotkey, HeldByAnotherAtStartIsLeftToItQuietly) {
  setProfile("Hotkey", kKeyText);
  ASSERT_TRUE(RegisterHotKey(otherWindow(), 5, kModifiers, kKey));
  const int boxes = fixture::boxesShown();
  create();
  EXPECT_EQ(fixture::boxesShown(), boxes) << fixture::lastBox().text;
  EXPECT_TRUE(state.heldHotkey.none());
  UnregisterHotKey(otherWindow(), 5);
}

TEST_F(Hotkey, SetInOptionsTakenAtOnceOrToldOnceWhenAnotherHoldsIt) {
  create();
  const WORD value = MAKEWORD(kKey, HOTKEYF_CONTROL | HOTKEYF_ALT);
  EXPECT_EQ(runOptionsSetting(value), 0) << "none at first";
  EXPECT_EQ(profileHotkey(), kKeyText);
  EXPECT_TRUE(keyHeld()) << "taken when Options closed";
  EXPECT_EQ(runOptionsSetting(value), value) << "shown as set";

  // Cleared: given up, and written as none.
  runOptionsSetting(0);
  EXPECT_EQ(profileHotkey(), "");
  EXPECT_FALSE(keyHeld());

  // Held by another program: told once, naming the key; the choice is kept all the same.
  ASSERT_TRUE(RegisterHotKey(otherWindow(), 5, kModifiers, kKey));
  const int boxes = fixture::boxesShown();
  fixture::answerNextBox(IDOK);
  runOptionsSetting(value);
  ASSERT_EQ(fixture::boxesShown(), boxes + 1);
  EXPECT_EQ(fixture::lastBox().text,
            "The hotkey Ctrl+Alt+F11 is held by another program; choose another one in Options.");
  EXPECT_EQ(profileHotkey(), kKeyText);
  runOptionsSetting(value);
  EXPECT_EQ(fixture::boxesShown(), boxes + 1) << "not told again for the same key";
  // Once the other program lets it go, the next Options takes it quietly.
  UnregisterHotKey(otherWindow(), 5);
  runOptionsSetting(value);
  EXPECT_EQ(fixture::boxesShown(), boxes + 1);
  EXPECT_TRUE(keyHeld());
}

TEST_F(Hotkey, BackspaceOrDeleteInTheControlClearsIt) {
  for (WPARAM key : {VK_BACK, VK_DELETE}) {
    setProfile("Hotkey", kKeyText);
    create();
    ASSERT_TRUE(keyHeld());
    LRESULT shown = -1;
    fixture::driveOptions(
        {IDOK}, [&] { command(CMD_OPTIONS); },
        [&](HWND dialog) {
          HWND control = GetDlgItem(dialog, IDC_OPT_HOTKEY);
          SendMessageA(control, WM_KEYDOWN, key, 0);
          shown = SendMessageA(control, HKM_GETHOTKEY, 0, 0);
        });
    pump();
    EXPECT_EQ(shown, 0) << key;
    EXPECT_EQ(profileHotkey(), "") << key;
    EXPECT_FALSE(keyHeld()) << key;
    DestroyWindow(window);
    pump();
  }
}

// The control has no Win key: a Win hotkey from WIN.INI shows without it, and stays as it
// was unless the user sets another.
TEST_F(Hotkey, AWinHotkeyOutlivesAnOptionsThatLeftItAlone) {
  setProfile("Hotkey", "Win+Shift+F11");
  create();
  EXPECT_EQ(runOptionsSetting(MAKEWORD(kKey, HOTKEYF_SHIFT)), MAKEWORD(kKey, HOTKEYF_SHIFT));
  EXPECT_EQ(profileHotkey(), "Shift+Win+F11");
  runOptionsSetting(MAKEWORD(kKey, HOTKEYF_CONTROL));
  EXPECT_EQ(profileHotkey(), "Ctrl+F11");
}

TEST_F(Hotkey, CallsZarvoUpFromAnotherWindowAndSendsItDownFromTheFront) {
  setProfile("Hotkey", kKeyText);
  create();
  SendMessageA(list, LB_SETCURSEL, 2, 0);
  ShowWindow(window, SW_MINIMIZE);
  SetForegroundWindow(otherWindow());
  pump();
  ASSERT_TRUE(IsIconic(window));
  ASSERT_EQ(GetForegroundWindow(), otherWindow());

  pressHotkey();
  EXPECT_FALSE(IsIconic(window)) << "restored";
  EXPECT_EQ(GetForegroundWindow(), window) << "in front";
  EXPECT_EQ(GetFocus(), list) << "the list has the keyboard";
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2) << "with its selection";

  // Not minimized, but behind another window: brought in front, not minimized.
  SetForegroundWindow(otherWindow());
  pump();
  pressHotkey();
  EXPECT_FALSE(IsIconic(window));
  EXPECT_EQ(GetForegroundWindow(), window);

  pressHotkey();
  EXPECT_TRUE(IsIconic(window)) << "in front: minimized";
}

}  // namespace
}  // namespace zarvo::ui_test
