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

// The profile gives a 32-bit value; the record keeps the 16 bits the settings have always had.
int16_t readKey(const char* key, int fallback) {
  return static_cast<int16_t>(readProfileInt(kProfileSection, key, fallback));
}

bool writeKey(const char* key, int16_t value) {
  char text[8];  // "-32768" and its NUL
  format(text, "%d", value);
  return writeProfileString(kProfileSection, key, text);
}

}  // namespace

Settings readSettings() {
  Settings s;
  s.minimizeSelf = readKey(kKeyMinimizeSelf, 0);
  s.minimizeSecondary = readKey(kKeyMinimizeSecondary, 1);
  s.configuredMode = readKey(kKeyStartMode, kShowNormal);
  s.showIcons = readKey(kKeyIcons, 1);
  return s;
}

bool writeSettings(const Settings& s) {
  // Every key is tried even after a failure, so that as much as possible is kept.
  bool written = writeKey(kKeyMinimizeSelf, s.minimizeSelf);
  written = writeKey(kKeyMinimizeSecondary, s.minimizeSecondary) && written;
  written = writeKey(kKeyStartMode, s.configuredMode) && written;
  written = writeKey(kKeyIcons, s.showIcons) && written;
  return written;
}

}  // namespace zarvo
