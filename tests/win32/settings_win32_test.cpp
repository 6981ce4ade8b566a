// The settings through the real profile calls: WIN.INI in the test's own Wine prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "settings/settings.h"

namespace zarvo {
namespace {

std::string winIni() {
  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, sizeof windows);
  return fixture::readFile(std::string(windows) + "\\win.ini");
}

// The [Zarvo] section of WIN.INI as text, up to the next section.
std::string section() {
  std::string text = winIni();
  size_t start = text.find("[Zarvo]\r\n");
  if (start == std::string::npos) return {};
  size_t end = text.find("\r\n[", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
}

class SettingsOnWindows : public ::testing::Test {
 protected:
  void SetUp() override { WriteProfileStringA("Zarvo", nullptr, nullptr); }
  void TearDown() override { WriteProfileStringA("Zarvo", nullptr, nullptr); }
};

TEST_F(SettingsOnWindows, DefaultsWithoutASection) {
  const Settings s = readSettings();
  EXPECT_EQ(s.minimizeSelf, 0);
  EXPECT_EQ(s.minimizeSecondary, 1);
  EXPECT_EQ(s.configuredMode, 1);
}

TEST_F(SettingsOnWindows, RoundTripThroughWinIni) {
  ASSERT_TRUE(writeSettings(Settings{1, 0, 3, {}, 0}));
  EXPECT_EQ(section(), "[Zarvo]\r\nMinimize Zarvo=1\r\nMinimize Secondary=0\r\nStartApps=3\r\nIcons=0\r\nHotkey=\r\n")
      << "the keys in order, the integers as decimal text";

  const Settings back = readSettings();
  EXPECT_EQ(back.minimizeSelf, 1);
  EXPECT_EQ(back.minimizeSecondary, 0);
  EXPECT_EQ(back.configuredMode, 3);
  EXPECT_EQ(back.showIcons, 0);

  // A value written by hand is read as the system reads it, and not validated.
  WriteProfileStringA("Zarvo", "StartApps", "9");
  EXPECT_EQ(readSettings().configuredMode, 9);
}

}  // namespace
}  // namespace zarvo
