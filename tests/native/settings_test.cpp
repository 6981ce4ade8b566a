// The settings record and its WIN.INI section.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "standin/standin.h"

namespace zarvo {
namespace {

using Section = std::map<std::string, std::string>;

TEST(Settings, ReadsKeysWithTheirDefaults) {
  struct Row {
    const char* name;
    Section section;
    int16_t self, secondary, mode, icons;
  };
  // The defaults are 0 for the first value and 1 for the other three, and they apply key by key:
  // with only StartApps=2 the rest keep theirs. A default stands in for a missing key, not for bad
  // text, so " 3x" gives 3 and "x" gives 0 instead of the default 1. Numbers outside the expected
  // choices, such as 5 or -4, come through unchanged.
  const Row rows[] = {
      {"empty section", {}, 0, 1, 1, 1},
      {"all set",
       {{"Minimize Zarvo", "1"}, {"Minimize Secondary", "0"}, {"StartApps", "3"}, {"Icons", "0"}},
       1, 0, 3, 0},
      {"one set", {{"StartApps", "2"}}, 0, 1, 2, 1},
      {"not validated", {{"Minimize Zarvo", "5"}, {"StartApps", "-4"}}, 5, 1, -4, 1},
      {"read as the system reads integers", {{"StartApps", " 3x"}, {"Minimize Secondary", "x"}}, 0, 0, 3, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The profile text outlives an iteration, so without this a key from the row before would hide
    // a default.
    standin::winIni().clear();
    for (const auto& [key, value] : row.section) standin::setProfileKey("Zarvo", key, value);
    const Settings s = readSettings();
    EXPECT_EQ(s.minimizeSelf, row.self);
    EXPECT_EQ(s.minimizeSecondary, row.secondary);
    EXPECT_EQ(s.configuredMode, row.mode);
    EXPECT_EQ(s.showIcons, row.icons);
  }
}

TEST(Settings, OtherSectionsAreNotRead) {
  // A section match by prefix would yield 2 here, and one that ignored sections 3 or 2; only the
  // default gives 1.
  standin::winIni() = "[Other]\r\nStartApps=3\r\n[Zarvo2]\r\nStartApps=2\r\n";
  EXPECT_EQ(readSettings().configuredMode, 1);
}

TEST(Settings, WritesDecimalTextAndReadsItBack) {
  ASSERT_TRUE(writeSettings(Settings{1, 0, 3, {}, 0}));
  EXPECT_EQ(standin::winIni(),
            "[Zarvo]\r\nMinimize Zarvo=1\r\nMinimize Secondary=0\r\nStartApps=3\r\nIcons=0\r\nHotkey=\r\n")
      << "only the five keys are written, in their order";

  // The lowest int16_t value, so the sign and all five digits must reach the text.
  ASSERT_TRUE(writeSettings(Settings{1, 1, -32768, {}, 1}));
  EXPECT_EQ(standin::winIni(),
            "[Zarvo]\r\nMinimize Zarvo=1\r\nMinimize Secondary=1\r\nStartApps=-32768\r\nIcons=1\r\nHotkey=\r\n");

  // Mode and the first flag differ from the write before, so stale values would show up in the
  // read.
  writeSettings(Settings{0, 1, 2, {}, 1});
  const Settings back = readSettings();
  EXPECT_EQ(back.showIcons, 1);
  EXPECT_EQ(back.minimizeSelf, 0);
  EXPECT_EQ(back.minimizeSecondary, 1);
  EXPECT_EQ(back.configuredMode, 2);
}

TEST(Settings, AFailedWriteIsReported) {
  standin::setProfileWritesFail(true);
  EXPECT_FALSE(writeSettings(Settings{1, 0, 3, {}}));
  EXPECT_TRUE(standin::winIni().empty());
}

// A save on a disk with room for N bytes of WIN.INI, for every N short of the saved file:
// told as failed, and the file byte for byte as it was (the end of [mail] after [Zarvo]
// among them); with room enough, saved.
TEST(Settings, ASaveOnAFullDiskLeavesTheFileAsItWas) {
  const std::string files[] = {
      "[Zarvo]\r\nConfig File=menu.ini\r\n\r\n[mail]\r\nMAPI=1\r\nName=Caf\xE9\r\n",          // keys added
      "[Zarvo]\r\nStartApps=1\r\nMinimize Zarvo=0\r\n[mail]\r\nMAPI=1\r\nEnd=Caf\xE9",        // the tail moves
      "\xEF\xBB\xBF[mail]\rName=Caf\xC3\xA9\r",                                               // a section added
  };
  for (const std::string& before : files) {
    standin::winIni() = before;
    // Lifts the limit left by the previous file's loop.
    standin::setProfileRoom(SIZE_MAX);
    ASSERT_TRUE(writeSettings(Settings{1, 0, 32767, {}}));
    const std::string saved = standin::winIni();
    // Without growth the loop below would run zero times and prove nothing.
    ASSERT_GT(saved.size(), before.size());
    // Starts at the old size, where the existing text just fits, and ends one byte short of the
    // saved size.
    for (size_t room = before.size(); room < saved.size(); ++room) {
      SCOPED_TRACE("room for " + std::to_string(room) + " bytes of " + std::to_string(saved.size()));
      standin::winIni() = before;
      standin::setProfileRoom(room);
      EXPECT_FALSE(writeSettings(Settings{1, 0, 32767, {}})) << "the failure is told";
      EXPECT_EQ(standin::winIni(), before) << "the file as it was";
    }
    standin::winIni() = before;
    // The exact size must be enough, which pins the boundary from the other side.
    standin::setProfileRoom(saved.size());
    EXPECT_TRUE(writeSettings(Settings{1, 0, 32767, {}}));
    EXPECT_EQ(standin::winIni(), saved);
  }
}

}  // namespace
}  // namespace zarvo
