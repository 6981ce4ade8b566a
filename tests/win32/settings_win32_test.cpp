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
  settings() = Settings{5, 5, 5, 5};
  readSettings();
  EXPECT_EQ(settings().minimizeSelf, 0);
  EXPECT_EQ(settings().minimizeSecondary, 1);
  EXPECT_EQ(settings().configuredMode, 1);
  EXPECT_EQ(settings().currentMode, 1);
}

TEST_F(SettingsOnWindows, RoundTripThroughWinIni) {
  settings() = Settings{1, 0, 3, 7};
  ASSERT_EQ(writeSettings(), 1);
  EXPECT_EQ(section(), "[Zarvo]\r\nMinimize Zarvo=1\r\nMinimize Secondary=0\r\nStartApps=3\r\n")
      << "the three keys in order, as decimal text";

  settings() = Settings{};
  readSettings();
  EXPECT_EQ(settings().minimizeSelf, 1);
  EXPECT_EQ(settings().minimizeSecondary, 0);
  EXPECT_EQ(settings().configuredMode, 3);
  EXPECT_EQ(settings().currentMode, 3);

  // A value written by hand is read as the system reads it, and not validated.
  WriteProfileStringA("Zarvo", "StartApps", "9");
  readSettings();
  EXPECT_EQ(settings().configuredMode, 9);
}

}  // namespace
}  // namespace zarvo
