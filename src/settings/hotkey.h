// The hotkey that calls Zarvo up from anywhere: WIN.INI keeps it as readable text
// ("Ctrl+Alt+Z"; empty for none), read and written here without any window.
#pragma once
#include <cstdint>

namespace zarvo {

// Modifier bits, the system's own values for registering a hotkey.
constexpr uint8_t kHotkeyAlt = 0x01;
constexpr uint8_t kHotkeyCtrl = 0x02;
constexpr uint8_t kHotkeyShift = 0x04;
constexpr uint8_t kHotkeyWin = 0x08;

// A key and its modifiers; key 0 is no hotkey. `key` is the system's virtual-key code.
struct Hotkey {
  uint8_t modifiers = 0;
  uint8_t key = 0;
  bool none() const { return key == 0; }
  friend bool operator==(const Hotkey&, const Hotkey&) = default;
};

// "Ctrl+Alt+Shift+Win+Page Down" and its NUL, the longest text a hotkey has.
constexpr int kHotkeyTextSize = 32;

// The hotkey `text` names: modifiers Ctrl, Alt, Shift, Win in any order and letter case,
// joined by '+', then one key (a letter, a digit, F1-F24, Num 0-Num 9, or Space, Insert,
// Delete, Home, End, Page Up, Page Down, Left, Right, Up, Down, Pause). Anything else, and
// a key that would take plain typing away (see usable), reads as none.
Hotkey parseHotkey(const char* text);

// The text parseHotkey reads back as `hotkey`: modifiers in the order Ctrl, Alt, Shift,
// Win; "" for none or for a hotkey that is not usable.
void formatHotkey(char (&text)[kHotkeyTextSize], Hotkey hotkey);

// Whether `hotkey` may be taken from every program: a known key held with Ctrl, Alt or
// Win, or a function key alone or with Shift. A letter alone or with Shift is typing.
bool usable(Hotkey hotkey);

}  // namespace zarvo
