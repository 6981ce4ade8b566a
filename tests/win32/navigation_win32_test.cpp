// Moving through menus in the real main window, by commands and by the real accelerator
// table, and the modes the launched programs get.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "recorder_log.h"
#include "resource.h"
#include "ui/navigation.h"

namespace zarvo::ui_test {
namespace {

using Items = std::vector<std::string>;

TEST_F(MainWindowTest, DefaultFileNestsFourLevelsAndRefusesTheFifth) {
  useDirectory("nav-default");
  create();  // first run writes the default menu file
  ASSERT_EQ(listItems(list), defaultTopItems());

  struct Step {
    const char* open;
    Items items;
    const char* title;
  } steps[] = {{"Menu 2", {"Menu 3"}, "Zarvo Menu 2"},
               {"Menu 3", {"Menu 4"}, "Zarvo Menu 3"},
               {"Menu 4", {"Menu 5"}, "Zarvo Menu 4"}};
  int expectedLevel = 0;
  for (const Step& step : steps) {
    doubleClick(indexOf(step.open));
    ++expectedLevel;
    EXPECT_EQ(listItems(list), step.items) << step.open;
    EXPECT_EQ(windowText(window), step.title);
    EXPECT_EQ(level(), expectedLevel);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0) << "first item selected";
  }

  int before = fixture::boxesShown();
  doubleClick(indexOf("Menu 5"));
  ASSERT_EQ(fixture::boxesShown(), before + 1);
  EXPECT_EQ(fixture::lastBox().text, "Zarvo menus cannot be nested past 4 levels.");
  EXPECT_TRUE(fixture::lastBox().exclamationIcon);
  EXPECT_EQ(level(), 3);
  EXPECT_EQ(listItems(list), Items{"Menu 5"}) << "still [Menu 4]";
  EXPECT_EQ(windowText(window), "Zarvo Menu 5");

  // Back all the way, and once more at the top.
  const char* titles[] = {"Zarvo Menu 3", "Zarvo Menu 2", "Zarvo Programs", "Zarvo Programs"};
  for (const char* title : titles) {
    command(CMD_BACK);
    EXPECT_EQ(windowText(window), title);
  }
  EXPECT_EQ(level(), 0);
  EXPECT_EQ(listItems(list), defaultTopItems());
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(fixture::boxesShown(), before + 1);
}

// A menu file whose programs are the recorder, by full path.
class Launching : public MainWindowTest {
 protected:
  void setUpMenu(const std::string& name, const std::string& blocks) {
    useDirectory(name);
    recorder = writeMenuWithRecorder(blocks);
    create();
  }
  std::vector<recorder::Record> launches(size_t count) { return recorder::waitFor(log, count); }
  std::string recorder;
};

constexpr const char* kKeysMenu =
    "[Zarvo]\r\nRun=REC first\r\nSub=...\r\n\r\n"
    "[Sub]\r\nInner=REC inner\r\n";

TEST_F(Launching, EnterKeysLaunchInTheirModesThroughTheAcceleratorTable) {
  setUpMenu("nav-keys", kKeysMenu);
  struct Row {
    bool shift, control;
    int show;  // what the launched program is given
  } rows[] = {{false, false, 1}, {true, false, 7}, {false, true, 3}};
  size_t count = 0;
  for (const Row& row : rows) {
    SendMessageA(list, LB_SETCURSEL, indexOf("Run"), 0);
    press(VK_RETURN, row.shift, row.control);
    std::vector<recorder::Record> records = launches(++count);
    ASSERT_EQ(records.size(), count) << "shift " << row.shift << " control " << row.control;
    EXPECT_EQ(records.back().args, "FIRST");
    EXPECT_EQ(records.back().show, row.show) << "shift " << row.shift << " control " << row.control;
    EXPECT_EQ(titleAfterRun(), "Zarvo Run");
    EXPECT_EQ(state.pendingMode, state.settings.configuredMode) << "mode not reset after the run";
  }
}

// A run that tells nothing shows its title a moment after the start; a title shown in the
// meantime takes its place, and the run's does not come after it.
TEST_F(Launching, ATitleShownWhileARunsTitleWaitsKeepsItsPlace) {
  setUpMenu("nav-title-soon", kKeysMenu);
  SendMessageA(list, LB_SETCURSEL, indexOf("Run"), 0);
  openSelected(state);
  ASSERT_EQ(launches(1).size(), 1u);
  EXPECT_EQ(windowText(window), "Zarvo Programs") << "no message handled yet: the run's title waits";
  SendMessageA(list, LB_SETCURSEL, indexOf("Sub"), 0);
  openSelected(state);
  EXPECT_EQ(windowText(window), "Zarvo Sub");
  Sleep(3 * kTitleSoonMs);
  pump();
  EXPECT_EQ(titleAfterRun(), "Zarvo Sub");
}

TEST_F(Launching, EscAndBackspaceGoBackAndF1OpensHelp) {
  setUpMenu("nav-back", kKeysMenu);
  for (WORD key : {VK_ESCAPE, VK_BACK}) {
    SendMessageA(list, LB_SETCURSEL, indexOf("Sub"), 0);
    press(VK_RETURN);
    ASSERT_EQ(level(), 1) << key;
    ASSERT_EQ(listItems(list), Items{"Inner"});
    press(key);
    EXPECT_EQ(level(), 0) << key;
    EXPECT_EQ(listItems(list), (Items{"Run", "Sub"})) << key;
    EXPECT_EQ(windowText(window), "Zarvo Programs") << key;
  }
  EXPECT_TRUE(launches(0).empty());

  ASSERT_EQ(state.help.window, nullptr);
  press(VK_F1);
  HWND help = state.help.window;
  ASSERT_NE(help, nullptr) << "F1 opened no help window";
  EXPECT_TRUE(IsWindow(help));
  SendMessageA(help, WM_CLOSE, 0, 0);
  pump();
  EXPECT_EQ(state.help.window, nullptr);
}

TEST_F(Launching, ShiftEnterOnASubmenuLeavesTheMinimizedModePending) {
  setUpMenu("nav-pending", kKeysMenu);
  SendMessageA(list, LB_SETCURSEL, indexOf("Sub"), 0);
  press(VK_RETURN, true);
  ASSERT_EQ(level(), 1);
  EXPECT_EQ(state.pendingMode, kShowMinimized);

  // The next double-click picks no mode of its own: the pending one is used, then dropped.
  doubleClick(indexOf("Inner"));
  std::vector<recorder::Record> records = launches(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].args, "INNER");
  EXPECT_EQ(records[0].show, kShowMinimizedNoActivate);
  EXPECT_EQ(state.pendingMode, kShowNormal);
}

TEST_F(Launching, WithNoSelectionTheLastItemIsOpened) {
  setUpMenu("nav-nosel", "[Zarvo]\r\nA=REC a\r\nB=REC b\r\n");
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  press(VK_RETURN);
  std::vector<recorder::Record> records = launches(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].args, "B");
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(Launching, AnEmptyListOpensNothing) {
  setUpMenu("nav-empty", "[Zarvo]\r\n\r\nA=REC a\r\n");
  ASSERT_TRUE(listItems(list).empty());
  int before = fixture::boxesShown();
  press(VK_RETURN);
  doubleClick(0);
  EXPECT_EQ(fixture::boxesShown(), before);
  EXPECT_EQ(windowText(window), "Zarvo Programs");
  Sleep(200);
  EXPECT_TRUE(recorder::read(log).empty());
}

// A submenu whose block cannot be loaded leaves the level and its slot as they were: the
// items still listed open as before, and Back still means the level above.
TEST_F(Launching, ASubmenuWhoseBlockIsMissingLeavesTheLevelAsItWas) {
  setUpMenu("nav-missing-block",
            "[Zarvo]\r\nSub=...\r\n\r\n[Sub]\r\nRun=REC run\r\nGone=...\r\n");
  doubleClick(indexOf("Sub"));
  ASSERT_EQ(level(), 1);
  const std::string slot2 = state.levels.blocks[2];

  const int before = fixture::boxesShown();
  doubleClick(indexOf("Gone"));
  ASSERT_EQ(fixture::boxesShown(), before + 1);
  EXPECT_EQ(fixture::lastBox().text, "Could not find information on [Gone] in configuration file.");
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(state.levels.blocks[2], slot2) << "the slot above changed";
  EXPECT_EQ(listItems(list), (Items{"Run", "Gone"}));
  EXPECT_EQ(windowText(window), "Zarvo Gone") << "the title keeps the item, as after a failed lookup";

  doubleClick(indexOf("Run"));
  std::vector<recorder::Record> records = launches(1);
  ASSERT_EQ(records.size(), 1u) << "an item still listed did not open";
  EXPECT_EQ(records[0].args, "RUN");
  EXPECT_EQ(fixture::boxesShown(), before + 1);

  command(CMD_BACK);
  EXPECT_EQ(level(), 0);
  EXPECT_EQ(listItems(list), Items{"Sub"});
}

// An item refused as too long ends the same on both paths, at the lookup (its first program)
// and at the run's check (an argument, or a quote out of place), in every mode and with
// Minimize Zarvo on or off:
// nothing starts, the window stays where and as it is, and the pending mode is kept as
// after a failed lookup.
TEST_F(Launching, ARefusedItemEndsTheSameOnBothPaths) {
  // A line holds 253 characters: names past the 259 limit come from variables.
  SetEnvironmentVariableA("ZARVO_P260", (std::string(256, 'p') + ".exe").c_str());
  SetEnvironmentVariableA("ZARVO_A260", std::string(260, 'a').c_str());
  const std::string longProgram = "%ZARVO_P260%";
  const std::string longArgument = "%ZARVO_A260%";
  setUpMenu("nav-refused", "[Zarvo]\r\nLong program=" + longProgram + " x\r\nLong argument=REC " +
                               longArgument + "\r\nBad quotes=REC \"unclosed\r\nRun=REC run\r\n");
  const std::string tooLong = ": a program name or argument is too long.";
  const std::string badQuotes = ": a quote in its program list is not closed, or is out of place.";
  struct Item {
    const char* text;
    const std::string& why;
  } items[] = {{"Long program", tooLong}, {"Long argument", tooLong}, {"Bad quotes", badQuotes}};
  struct Mode {
    bool shift, control;
    int16_t pending;
  } modes[] = {{false, false, kShowNormal}, {true, false, kShowMinimized}, {false, true, kShowMaximized}};
  // The configured mode is 1: a pending mode of 2 or 3 shows whether it was kept.
  ASSERT_EQ(state.settings.configuredMode, kShowNormal);
  RECT before;
  GetWindowRect(window, &before);
  for (const Item& refused : items) {
    const std::string item = refused.text;
    for (const Mode& mode : modes) {
      for (int16_t minimizeSelf : {0, 1}) {
        SCOPED_TRACE(item + ", shift " + std::to_string(mode.shift) + ", control " +
                     std::to_string(mode.control) + ", minimize self " + std::to_string(minimizeSelf));
        state.settings.minimizeSelf = minimizeSelf;
        state.pendingMode = state.settings.configuredMode;
        const int boxes = fixture::boxesShown();
        SendMessageA(list, LB_SETCURSEL, indexOf(item), 0);
        press(VK_RETURN, mode.shift, mode.control);
        ASSERT_EQ(fixture::boxesShown(), boxes + 1);
        EXPECT_EQ(fixture::lastBox().text, "Cannot start " + item + refused.why);
        EXPECT_EQ(state.pendingMode, mode.pending) << "the pending mode was dropped";
        EXPECT_FALSE(IsIconic(window)) << "the launcher minimized itself";
        RECT after;
        GetWindowRect(window, &after);
        EXPECT_TRUE(EqualRect(&before, &after)) << "the window moved";
        EXPECT_EQ(windowText(window), "Zarvo " + item);
      }
    }
  }
  Sleep(200);
  EXPECT_TRUE(recorder::read(log).empty()) << "something started";

  // The kept mode is the next run's.
  state.pendingMode = kShowMaximized;
  doubleClick(indexOf("Run"));
  std::vector<recorder::Record> records = launches(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].show, kShowMaximized);
  EXPECT_EQ(state.pendingMode, kShowNormal);
}

// The title is set before the lookup; what the lookup and the nesting then do.
TEST_F(Launching, TitlesAndFailedLookups) {
  const std::string longItem(45, 'x');        // cut to the 40-character selection
  const std::string longMenu(39, 'm');        // fits the selection, not a slot with brackets:
                                              // refused, the level stays
  setUpMenu("nav-titles", "[Zarvo]\r\nZarvo=REC top\r\nGone=REC gone\r\n" + longItem +
                              "=REC long\r\n" + longMenu + "=...\r\n\r\n[" + longMenu +
                              "]\r\nX=REC x\r\n");
  struct Row {
    std::string item;
    std::string title;
    std::string message;  // empty: none
    int levelAfter;
    size_t launchesAfter;
  } rows[] = {
      {"Zarvo", "Zarvo Programs", "", 0, 1},
      {longItem, "Zarvo " + longItem.substr(0, 33),
       "Could not find information on " + longItem.substr(0, 40) + " in configuration file.", 0, 1},
      {longMenu, "Zarvo " + longMenu.substr(0, 33),
       "Could not find information on [" + longMenu.substr(0, 39) + " in configuration file.", 0, 1},
  };
  for (const Row& row : rows) {
    int before = fixture::boxesShown();
    SendMessageA(list, LB_SETCURSEL, indexOf(row.item), 0);
    press(VK_RETURN, true);  // a pending mode survives a failed lookup
    EXPECT_EQ(windowText(window), row.title) << row.item;
    if (row.message.empty()) {
      EXPECT_EQ(fixture::boxesShown(), before) << row.item;
    } else {
      EXPECT_EQ(fixture::boxesShown(), before + 1) << row.item;
      EXPECT_EQ(fixture::lastBox().text, row.message);
      EXPECT_EQ(state.pendingMode, kShowMinimized) << row.item;
    }
    EXPECT_EQ(level(), row.levelAfter) << row.item;
    EXPECT_EQ(launches(row.launchesAfter).size(), row.launchesAfter) << row.item;
    state.pendingMode = state.settings.configuredMode;
  }
  // The list still shows the top block; Back reloads it.
  EXPECT_EQ(listItems(list).size(), 4u);
  command(CMD_BACK);
  EXPECT_EQ(level(), 0);
  EXPECT_EQ(windowText(window), "Zarvo Programs");

  // An item removed from the file after the list was loaded: IDS_NOT_FOUND names it.
  fixture::writeFile(menuPath, "[Zarvo]\r\nZarvo=REC top\r\n");
  int before = fixture::boxesShown();
  doubleClick(indexOf("Gone"));
  EXPECT_EQ(fixture::boxesShown(), before + 1);
  EXPECT_EQ(fixture::lastBox().text, "Could not find information on Gone in configuration file.");
  EXPECT_EQ(windowText(window), "Zarvo Gone");
}

}  // namespace
}  // namespace zarvo::ui_test
