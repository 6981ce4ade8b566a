// The user's launch settings: WIN.INI section "Zarvo", read once at start-up into the
// settings record and written back only by the Options dialog.
#pragma once
#include <cstdint>

#include "platform/window.h"  // kShowNormal
#include "settings/hotkey.h"

namespace zarvo {

constexpr const char* kProfileSection = "Zarvo";

struct Settings {
  int16_t minimizeSelf = 0;       // "Minimize Zarvo"
  int16_t minimizeSecondary = 1;  // "Minimize Secondary"
  int16_t configuredMode = kShowNormal;  // "StartApps": 1, 2, 3 (not validated)
  Hotkey hotkey;                  // "Hotkey": readable text, empty for none
  int16_t showIcons = 1;          // "Icons": 0 draws the rows without icons
};

// Reads "Minimize Zarvo", "Minimize Secondary", "StartApps" and "Icons" (defaults 0, 1, 1,
// 1), and "Hotkey" (none when missing or not a hotkey's text).
Settings readSettings();

// Writes the four integer keys as decimal text, in that order, then "Hotkey" as its text
// ("" for none), in one save (platform/profile.h: writeProfileKeys): all of them or, when
// the save fails, none, and false.
bool writeSettings(const Settings& settings);

}  // namespace zarvo
