// The settings record and its WIN.INI section.
#include "settings/settings.h"

#include <gtest/gtest.h>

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
    standin::profile().clear();
    if (!row.section.empty()) standin::profile()["Zarvo"] = row.section;
    const Settings s = readSettings();
    EXPECT_EQ(s.minimizeSelf, row.self);
    EXPECT_EQ(s.minimizeSecondary, row.secondary);
    EXPECT_EQ(s.configuredMode, row.mode);
    EXPECT_EQ(s.showIcons, row.icons);
  }
}

TEST(Settings, OtherSectionsAreNotRead) {
  standin::profile()["Other"] = {{"StartApps", "3"}};
  EXPECT_EQ(readSettings().configuredMode, 1);
}

TEST(Settings, WritesDecimalTextAndReadsItBack) {
  ASSERT_TRUE(writeSettings(Settings{1, 0, 3, 0}));
  EXPECT_EQ(standin::profile()["Zarvo"],
            (Section{{"Minimize Zarvo", "1"}, {"Minimize Secondary", "0"}, {"StartApps", "3"}, {"Icons", "0"}}))
      << "only the four keys are written";

  ASSERT_TRUE(writeSettings(Settings{1, 1, -32768}));
  EXPECT_EQ(standin::profile()["Zarvo"]["StartApps"], "-32768");

  writeSettings(Settings{0, 1, 2, 1});
  const Settings back = readSettings();
  EXPECT_EQ(back.showIcons, 1);
  EXPECT_EQ(back.minimizeSelf, 0);
  EXPECT_EQ(back.minimizeSecondary, 1);
  EXPECT_EQ(back.configuredMode, 2);
}

TEST(Settings, AFailedWriteIsReported) {
  standin::setProfileWritesFail(true);
  EXPECT_FALSE(writeSettings(Settings{1, 0, 3}));
  EXPECT_TRUE(standin::profile().empty());
}

}  // namespace
}  // namespace zarvo
