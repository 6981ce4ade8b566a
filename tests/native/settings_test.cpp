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
    int16_t self, secondary, mode;
  };
  const Row rows[] = {
      {"empty section", {}, 0, 1, 1},
      {"all set", {{"Minimize Zarvo", "1"}, {"Minimize Secondary", "0"}, {"StartApps", "3"}}, 1, 0, 3},
      {"one set", {{"StartApps", "2"}}, 0, 1, 2},
      {"not validated", {{"Minimize Zarvo", "5"}, {"StartApps", "-4"}}, 5, 1, -4},
      {"read as the system reads integers", {{"StartApps", " 3x"}, {"Minimize Secondary", "x"}}, 0, 0, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    standin::profile().clear();
    if (!row.section.empty()) standin::profile()["Zarvo"] = row.section;
    settings() = Settings{7, 7, 7, 7};
    readSettings();
    EXPECT_EQ(settings().minimizeSelf, row.self);
    EXPECT_EQ(settings().minimizeSecondary, row.secondary);
    EXPECT_EQ(settings().configuredMode, row.mode);
    EXPECT_EQ(settings().currentMode, row.mode) << "the current mode starts as configured";
  }
}

TEST(Settings, OtherSectionsAreNotRead) {
  standin::profile()["Other"] = {{"StartApps", "3"}};
  readSettings();
  EXPECT_EQ(settings().configuredMode, 1);
}

TEST(Settings, WritesDecimalTextAndReadsItBack) {
  settings() = Settings{1, 0, 3, 7};
  ASSERT_EQ(writeSettings(), 1);
  EXPECT_EQ(standin::profile()["Zarvo"],
            (Section{{"Minimize Zarvo", "1"}, {"Minimize Secondary", "0"}, {"StartApps", "3"}}))
      << "the current mode is never written";

  settings() = Settings{1, 1, -32768, 1};
  ASSERT_EQ(writeSettings(), 1);
  EXPECT_EQ(standin::profile()["Zarvo"]["StartApps"], "-32768");

  settings() = Settings{0, 1, 2, 2};
  writeSettings();
  settings() = Settings{};
  readSettings();
  EXPECT_EQ(settings().minimizeSelf, 0);
  EXPECT_EQ(settings().minimizeSecondary, 1);
  EXPECT_EQ(settings().configuredMode, 2);
}

TEST(Settings, AFailedWriteIsReported) {
  standin::setProfileWritesFail(true);
  settings() = Settings{1, 0, 3, 3};
  EXPECT_EQ(writeSettings(), 0);
  EXPECT_TRUE(standin::profile().empty());
  EXPECT_EQ(settings().configuredMode, 3) << "the record keeps its values";
  EXPECT_EQ(settings().minimizeSelf, 1);
}

}  // namespace
}  // namespace zarvo
