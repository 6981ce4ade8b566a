#include "settings/settings.h"

#include "platform/profile.h"
#include "platform/window.h"
#include "text/format.h"

namespace zarvo {

namespace {

constexpr const char* kKeyMinimizeSelf = "Minimize Zarvo";
constexpr const char* kKeyMinimizeSecondary = "Minimize Secondary";
constexpr const char* kKeyStartMode = "StartApps";
constexpr const char* kKeyIcons = "Icons";
constexpr const char* kKeyHotkey = "Hotkey";

// The profile gives a 32-bit value; the record keeps the 16 bits the settings have always had.
int16_t readKey(const char* key, int fallback) {
  return static_cast<int16_t>(readProfileInt(kProfileSection, key, fallback));
}

// A setting's decimal text: "-32768" and its NUL at most.
struct Decimal {
  explicit Decimal(int16_t value) { format(text, "%d", value); }
  char text[8];
};

}  // namespace

Settings readSettings() {
  Settings s;
  s.minimizeSelf = readKey(kKeyMinimizeSelf, 0);
  s.minimizeSecondary = readKey(kKeyMinimizeSecondary, 1);
  s.configuredMode = readKey(kKeyStartMode, kShowNormal);
  s.showIcons = readKey(kKeyIcons, 1);
  // Room for more than a hotkey's text, so that a longer value is refused, not cut to one.
  char text[kHotkeyTextSize * 2];
  const int length = readProfileString(kProfileSection, kKeyHotkey, "", text, sizeof text);
  s.hotkey = length < static_cast<int>(sizeof text) - 1 ? parseHotkey(text) : Hotkey{};
  return s;
}

bool writeSettings(const Settings& s) {
  const Decimal self(s.minimizeSelf), secondary(s.minimizeSecondary), mode(s.configuredMode),
      icons(s.showIcons);
  char hotkey[kHotkeyTextSize];
  formatHotkey(hotkey, s.hotkey);
  // The keys a save writes, in this order, in one save: all of them or none.
  const ProfileKey keys[] = {
      {kKeyMinimizeSelf, self.text},
      {kKeyMinimizeSecondary, secondary.text},
      {kKeyStartMode, mode.text},
      {kKeyIcons, icons.text},
      {kKeyHotkey, hotkey},
  };
  return writeProfileKeys(kProfileSection, keys, sizeof keys / sizeof keys[0]);
}

}  // namespace zarvo
