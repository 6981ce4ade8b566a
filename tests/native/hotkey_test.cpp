// The hotkey's text in WIN.INI: read, written, and read back.
#include "settings/hotkey.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings/settings.h"
#include "standin/standin.h"

namespace zarvo {
namespace {

// The fill makes a missing terminator show in the returned string. formatHotkey must terminate the
// text for an unusable hotkey too, since the tests expect "" for those.
std::string textOf(Hotkey hotkey) {
  char text[kHotkeyTextSize];
  std::memset(text, 0xcc, sizeof text);
  formatHotkey(text, hotkey);
  return text;
}

constexpr uint8_t kCtrlAlt = kHotkeyCtrl | kHotkeyAlt;
constexpr uint8_t kAll = kHotkeyCtrl | kHotkeyAlt | kHotkeyShift | kHotkeyWin;

TEST(Hotkey, ReadsWhatItWritesAndWritesItsOwnWay) {
  struct Row {
    const char* text;
    Hotkey hotkey;
    const char* written;  // the text formatHotkey gives for it
  } rows[] = {
      {"Ctrl+Alt+Z", {kCtrlAlt, 'Z'}, "Ctrl+Alt+Z"},
      {"alt+ctrl+z", {kCtrlAlt, 'Z'}, "Ctrl+Alt+Z"},
      {" Ctrl + Alt + Z ", {kCtrlAlt, 'Z'}, "Ctrl+Alt+Z"},
      {"Win+Shift+Alt+Ctrl+Page Down", {kAll, 0x22}, "Ctrl+Alt+Shift+Win+Page Down"},
      {"Win+1", {kHotkeyWin, '1'}, "Win+1"},
      {"Ctrl+F12", {kHotkeyCtrl, 0x7B}, "Ctrl+F12"},
      {"F9", {0, 0x78}, "F9"},  // a function key alone takes no typing away
      {"Shift+F24", {kHotkeyShift, 0x87}, "Shift+F24"},
      {"Ctrl+Alt+Num 7", {kCtrlAlt, 0x67}, "Ctrl+Alt+Num 7"},
      {"Alt+space", {kHotkeyAlt, 0x20}, "Alt+Space"},
      {"Ctrl+Alt+Delete", {kCtrlAlt, 0x2E}, "Ctrl+Alt+Delete"},
  };
  // Three steps per row: the text is parsed whatever its case, spacing and order of modifiers,
  // then written as Ctrl, Alt, Shift, Win and the key, and that text must parse to the same
  // hotkey. Keys are Windows virtual-key codes: F1 is 0x70, so F12 is 0x7B.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const Hotkey read = parseHotkey(row.text);
    EXPECT_EQ(read.modifiers, row.hotkey.modifiers);
    EXPECT_EQ(read.key, row.hotkey.key);
    EXPECT_EQ(textOf(read), row.written);
    EXPECT_EQ(parseHotkey(row.written), read) << "read back";
  }
}

TEST(Hotkey, TextThatIsNoHotkeyReadsAsNone) {
  // The key comes last, after modifiers joined by "+" and named once each. A key that types needs
  // more than Shift, so "Shift+Z" is none here while "Shift+F24" is a hotkey above. Numbers out of
  // range, such as F0 or F25, are refused and not clamped.
  const char* rows[] = {
      "",           "   ",        "Z",          "Shift+Z",     "Shift+Space", "Ctrl+",
      "+Z",         "Ctrl++Z",    "Ctrl+Ctrl+Z", "Ctrl+Alt",   "Ctrl+Alt+ZZ", "Ctrl+Alt+F25",
      "Ctrl+Alt+F0", "Hyper+Z",   "Ctrl+Alt+é", "Ctrl+Z+Alt", "Ctrl+Alt+Num 10", "Ctrl-Alt-Z",
  };
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(parseHotkey(text).none());
  }
}

TEST(Hotkey, OnlyUsableHotkeysAreWritten) {
  EXPECT_EQ(textOf({}), "");
  EXPECT_EQ(textOf({kHotkeyShift, 'A'}), "") << "typing";
  EXPECT_EQ(textOf({0x10, 'A'}), "") << "an unknown modifier bit";
  EXPECT_EQ(textOf({kHotkeyCtrl, 0xBA}), "") << "a key whose place varies by layout";
}

TEST(Hotkey, KeptInTheProfileAsText) {
  // The profile text is shared by the tests, so it is emptied before the default is checked.
  standin::winIni().clear();
  EXPECT_TRUE(readSettings().hotkey.none()) << "none by default";

  Settings s;
  s.hotkey = {kCtrlAlt, 'Z'};
  ASSERT_TRUE(writeSettings(s));
  // The line ends on both sides make this match the whole line, not part of a longer value.
  EXPECT_NE(standin::winIni().find("\r\nHotkey=Ctrl+Alt+Z\r\n"), std::string::npos) << standin::winIni();
  EXPECT_EQ(readSettings().hotkey, s.hotkey);

  s.hotkey = {};
  ASSERT_TRUE(writeSettings(s));
  EXPECT_NE(standin::winIni().find("\r\nHotkey=\r\n"), std::string::npos) << "cleared, not left behind";

  // A value too long for a hotkey is never cut down to one that reads as a hotkey: the first
  // of these, cut where the reader's buffer ends, would read as Ctrl+Alt+Z.
  static_assert(kHotkeyTextSize * 2 - 1 == 4 + 53 + 6);
  for (const std::string& value : {"Ctrl" + std::string(53, ' ') + "+Alt+ZQ", "Ctrl+Alt+Z" + std::string(60, 'x')}) {
    // The profile is set directly because formatHotkey would not write such a value. In the first
    // one 4 + 53 + 6 = 63 characters come before the Q, which is what a buffer of 64 holds beside
    // its NUL, so a silent cut would drop just the Q.
    standin::winIni() = "[Zarvo]\r\nHotkey=" + value + "\r\n";
    EXPECT_TRUE(readSettings().hotkey.none()) << value;
  }
}

}  // namespace
}  // namespace zarvo
