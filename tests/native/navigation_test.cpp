// Moving between menu blocks without a window: four levels, the slot of each level, the
// rollback when a block cannot be loaded, reloading on Back, and the titles shown on the way.
#include "navigation/levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/listbox.h"
#include "standin/standin.h"
#include "text/text.h"

namespace zarvo {
namespace {

using Items = std::vector<std::string>;

std::vector<std::string> titles;  // what the window was asked to show, in order
void recordTitle(WindowHandle, const char* title) { titles.emplace_back(title); }
// How often the list was told loaded (the window then asks for the rows' icons).
int loads = 0;
void countLoad(WindowHandle) { ++loads; }

const char* const kTooDeep = "Zarvo menus cannot be nested past 4 levels.";
std::string notFound(const std::string& what) {
  return "Could not find information on " + what + " in configuration file.";
}

class Navigating : public ::testing::Test {
 protected:
  void SetUp() override {
    titles.clear();
    view = {standin::newWindow(), standin::newList(), recordTitle};
    copyBounded(nav.menu.record.path, "C:\\ZARVO.INI");
    nav.initialDirectory = saveInitialDirectory();
    startAtTop(nav.levels);
  }

  void useFile(const std::string& bytes) { standin::writeFile("C:\\ZARVO.INI", bytes); }

  // Opens `item` of the list as a double-click does.
  void open(const std::string& item) {
    const Items shown = items();
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i] == item) listSelect(view.list, static_cast<int>(i));
    openSelected(nav, view);
  }

  Items items() const { return standin::list(view.list).items; }
  std::string slot(int level) const { return nav.levels.blocks[level]; }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& box : standin::shownBoxes()) out.push_back(box.text);
    return out;
  }

  Navigation nav;
  NavigationView view;
};

// A chain of submenus five deep: A leads to B, B to C, and so on.
const char* const kChain =
    "[Zarvo]\r\nA=...\r\nTop=C:\\APP.EXE\r\n\r\n"
    "[A]\r\nB=...\r\n\r\n[B]\r\nC=...\r\n\r\n[C]\r\nD=...\r\n\r\n[D]\r\nE=C:\\APP.EXE\r\n";

TEST_F(Navigating, FourLevelsEachInItsSlotAndTheFifthRefused) {
  useFile(kChain);
  ASSERT_TRUE(loadLevel(nav, view));
  struct Step {
    const char* item;
    int level;     // after opening it
    Items listed;  // after opening it
    const char* title;
  };
  const Step steps[] = {
      {"A", 1, {"B"}, "Zarvo A"},
      {"B", 2, {"C"}, "Zarvo B"},
      {"C", 3, {"D"}, "Zarvo C"},
      {"D", 3, {"D"}, "Zarvo D"},  // a fifth level is refused: level and list stay
  };
  for (const Step& step : steps) {
    open(step.item);
    EXPECT_EQ(nav.levels.level, step.level) << step.item;
    EXPECT_EQ(items(), step.listed) << step.item;
    EXPECT_EQ(titles.back(), step.title) << step.item;
  }
  EXPECT_EQ(slot(0), "[Zarvo]");
  EXPECT_EQ(slot(1), "[A]");
  EXPECT_EQ(slot(2), "[B]");
  EXPECT_EQ(slot(3), "[C]");
  EXPECT_EQ(messages(), std::vector<std::string>{kTooDeep});
  EXPECT_TRUE(standin::launches().empty());
}

TEST_F(Navigating, ABlockThatCannotBeLoadedPutsLevelAndSlotBack) {
  useFile("[Zarvo]\r\nA=...\r\nGone=...\r\n\r\n[A]\r\nB=...\r\n\r\n");
  ASSERT_TRUE(loadLevel(nav, view));
  open("A");
  ASSERT_EQ(nav.levels.level, 1);
  goBack(nav, view);
  ASSERT_EQ(slot(1), "[A]") << "Back leaves the slot above as it was";

  open("Gone");
  EXPECT_EQ(nav.levels.level, 0);
  EXPECT_EQ(slot(1), "[A]") << "the slot the failed block took is given back";
  EXPECT_EQ(items(), (Items{"A", "Gone"})) << "the list stays";
  EXPECT_EQ(messages(), std::vector<std::string>{notFound("[Gone]")});

  open("A");  // the items still listed open as before
  EXPECT_EQ(nav.levels.level, 1);
  EXPECT_EQ(items(), Items{"B"});
}

TEST_F(Navigating, BackReloadsTheBlockBelowAndTitlesItWithItsBareName) {
  useFile(kChain);
  ASSERT_TRUE(loadLevel(nav, view));
  open("A");
  open("B");
  // The file changes while a level is shown: Back reads the block again.
  useFile("[Zarvo]\r\nA=...\r\n\r\n[A]\r\nB=...\r\nNew=C:\\APP.EXE\r\n\r\n[B]\r\nC=...\r\n");
  const struct {
    int level;
    Items listed;
    const char* title;
  } backs[] = {
      {1, {"B", "New"}, "Zarvo A"},
      {0, {"A"}, "Zarvo Programs"},
      {0, {"A"}, "Zarvo Programs"},  // not below the top, which is read again
  };
  for (const auto& back : backs) {
    goBack(nav, view);
    EXPECT_EQ(nav.levels.level, back.level);
    EXPECT_EQ(items(), back.listed);
    EXPECT_EQ(titles.back(), back.title);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(Navigating, AnItemTooLongToHoldIsNeverLookedUp) {
  const std::string start(kMaxSelectionText, 'Q');
  const std::string longer = start + " and more";
  // The cut text is another item's whole text; it must not run in the long one's place.
  useFile("[Zarvo]\r\n" + longer + "=C:\\APP.EXE\r\n" + start + "=C:\\APP.EXE\r\n");
  standin::writeFile("C:\\APP.EXE", "MZ");
  ASSERT_TRUE(loadLevel(nav, view));
  open(longer);
  EXPECT_TRUE(standin::launches().empty());
  EXPECT_EQ(messages(), std::vector<std::string>{notFound(start)});
  EXPECT_EQ(titles.back(), "Zarvo " + start.substr(0, kMaxDisplayText));
  EXPECT_EQ(nav.levels.level, 0);
}

TEST_F(Navigating, WithoutASelectionTheLastItemOpensAndARunResetsThePendingMode) {
  useFile("[Zarvo]\r\nFirst=C:\\NONE.EXE\r\nLast=C:\\APP.EXE\r\n");
  standin::writeFile("C:\\APP.EXE", "MZ");
  nav.settings.configuredMode = kShowMinimized;
  nav.pendingMode = kShowMaximized;  // as CMD_START_MAXIMIZED leaves it
  ASSERT_TRUE(loadLevel(nav, view));
  EXPECT_EQ(nav.lastItemIndex, 1);
  listSelect(view.list, kNoSelection);
  openSelected(nav, view);
  EXPECT_EQ(listSelection(view.list), 1) << "the last item is selected and opened";
  ASSERT_EQ(standin::launches().size(), 1u);
  EXPECT_EQ(standin::launches()[0].application, "C:\\APP.EXE");
  EXPECT_EQ(standin::launches()[0].showCommand, kShowMaximized);
  EXPECT_EQ(nav.pendingMode, kShowMinimized) << "after a run, the configured mode";
  EXPECT_EQ(titles.back(), "Zarvo Last");
}

// The title names the item once, before anything is told of it; a program item's programs
// have started by the time it does, and a run that tells nothing has it shown soon, not at
// once.
TEST_F(Navigating, TheTitleShowsBeforeAnyMessageAndAfterTheStart) {
  struct Seen {
    std::string title;
    size_t launches, boxes;  // when the title was shown
    bool soon;               // handed to showTitleSoon
  };
  static std::vector<Seen> seen;
  view.showTitle = [](WindowHandle, const char* title) {
    seen.push_back({title, standin::launches().size(), standin::shownBoxes().size(), false});
  };
  view.showTitleSoon = [](WindowHandle, const char* title) {
    seen.push_back({title, standin::launches().size(), standin::shownBoxes().size(), true});
  };
  struct Case {
    const char* item;
    size_t launchesBefore, boxesAfter;
    bool soon;
  };
  const Case cases[] = {
      {"Starts", 1, 0, true},       // started, then titled soon: nothing is told
      {"Two", 2, 1, false},         // both passes run, the second not found: titled before it is told
      {"Missing", 0, 1, false},     // its program not found
      {"Batch", 0, 1, false},       // refused before the run: titled before the refusal is told
      {"Bad Quotes", 0, 1, false},  // the lookup refuses it
      {"Sub", 0, 0, false},         // a submenu: titled, then its block shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    standin::reset();
    seen.clear();
    useFile("[Zarvo]\r\nStarts=C:\\APP.EXE\r\nTwo=C:\\APP.EXE C:\\APP.EXE, C:\\NONE.EXE\r\n"
            "Missing=C:\\NONE.EXE\r\nBatch=C:\\RUN.BAT 50%off\r\nBad Quotes=\"C:\\APP.EXE\r\nSub=...\r\n\r\n"
            "[Sub]\r\nApp=C:\\APP.EXE\r\n");
    standin::writeFile("C:\\APP.EXE", "MZ");
    standin::writeFile("C:\\RUN.BAT", "@echo off");
    view.list = standin::newList();
    startAtTop(nav.levels);
    ASSERT_TRUE(loadLevel(nav, view));
    seen.clear();
    open(c.item);
    ASSERT_EQ(seen.size(), 1u) << "titled once";
    EXPECT_EQ(seen.front().soon, c.soon);
    EXPECT_EQ(seen.front().title, "Zarvo " + std::string(c.item));
    EXPECT_EQ(seen.front().launches, c.launchesBefore);
    EXPECT_EQ(seen.front().boxes, 0u) << "shown before any message";
    EXPECT_EQ(standin::launches().size(), c.launchesBefore);
    EXPECT_EQ(standin::shownBoxes().size(), c.boxesAfter);
  }
}

// Run as administrator is asked for one opening: a submenu opens as with Enter and takes the
// request with it, and the next item starts as usual.
TEST_F(Navigating, RunAsAdministratorHoldsForOneOpeningOnly) {
  useFile("[Zarvo]\r\nApp=C:\\APP.EXE\r\nSub=...\r\n\r\n[Sub]\r\nApp=C:\\APP.EXE\r\n");
  standin::writeFile("C:\\APP.EXE", "MZ");
  ASSERT_TRUE(loadLevel(nav, view));
  nav.pendingElevation = Elevation::RunAs;  // as CMD_START_ELEVATED leaves it
  open("App");
  nav.pendingElevation = Elevation::RunAs;
  open("Sub");
  EXPECT_EQ(nav.levels.level, 1);
  EXPECT_EQ(nav.pendingElevation, Elevation::None);
  open("App");
  ASSERT_EQ(standin::launches().size(), 2u);
  EXPECT_EQ(standin::launches()[0].verb, "runas");
  EXPECT_EQ(standin::launches()[0].application, "C:\\APP.EXE");
  EXPECT_EQ(standin::launches()[1].verb, "") << "started as a program, not elevated";
}

// The file edited from outside while the list shows it: read again without a message.
TEST(FollowingTheFile, KeepsLevelAndSelectionOrFallsBackQuietly) {
  const std::string chain = "[Zarvo]\r\nA=...\r\nTop=C:\\APP.EXE\r\n\r\n[A]\r\nB=...\r\n\r\n"
                            "[B]\r\nOne=C:\\APP.EXE\r\nTwo=C:\\APP.EXE\r\nThree=C:\\APP.EXE\r\n";
  struct Row {
    const char* what;
    const char* select;  // in [B], before the change
    std::string edited;  // the file after it
    int level;           // after reading it again
    Items listed;
    const char* selected;
    const char* title;   // shown when the level changed; "" for none
  } rows[] = {
      {"an item added before the selection", "Two",
       "[Zarvo]\r\nA=...\r\n\r\n[A]\r\nB=...\r\n\r\n[B]\r\nNew=X\r\nOne=X\r\nTwo=X\r\nThree=X\r\n", 2,
       {"New", "One", "Two", "Three"}, "Two", ""},
      {"the selected item renamed: its row", "Two",
       "[Zarvo]\r\nA=...\r\n\r\n[A]\r\nB=...\r\n\r\n[B]\r\nOne=X\r\nDeux=X\r\nThree=X\r\n", 2,
       {"One", "Deux", "Three"}, "Deux", ""},
      {"the last rows gone: the last row", "Three",
       "[Zarvo]\r\nA=...\r\n\r\n[A]\r\nB=...\r\n\r\n[B]\r\nOne=X\r\n", 2, {"One"}, "One", ""},
      {"the shown block gone: its menu, on the item leading there", "Two",
       "[Zarvo]\r\nA=...\r\n\r\n[A]\r\nX=...\r\nB=...\r\n\r\n", 1, {"X", "B"}, "B", "Zarvo A"},
      {"two blocks gone: the top", "Two", "[Zarvo]\r\nZ=X\r\nA=...\r\n", 0, {"Z", "A"}, "A",
       "Zarvo Programs"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    standin::reset();
    titles.clear();
    Navigation nav;
    const NavigationView view{standin::newWindow(), standin::newList(), recordTitle, countLoad};
    copyBounded(nav.menu.record.path, "C:\\ZARVO.INI");
    startAtTop(nav.levels);
    standin::writeFile("C:\\ZARVO.INI", chain);
    ASSERT_TRUE(loadLevel(nav, view));
    for (const char* item : {"A", "B", row.select}) {
      const Items shown = standin::list(view.list).items;
      for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == item) listSelect(view.list, static_cast<int>(i));
      if (std::string(item) != row.select) openSelected(nav, view);
    }
    ASSERT_EQ(nav.levels.level, 2);
    titles.clear();
    loads = 0;

    standin::writeFile("C:\\ZARVO.INI", row.edited);
    EXPECT_TRUE(followMenuFile(nav, view));
    EXPECT_EQ(loads, 1) << "the list read again is told loaded";
    EXPECT_EQ(nav.levels.level, row.level);
    EXPECT_EQ(standin::list(view.list).items, row.listed);
    char selected[64] = {};
    listText(view.list, listSelection(view.list), selected, sizeof selected);
    EXPECT_STREQ(selected, row.selected);
    EXPECT_EQ(nav.lastItemIndex, static_cast<int>(row.listed.size()) - 1);
    EXPECT_EQ(titles, std::string(row.title).empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{row.title});
    EXPECT_TRUE(standin::shownBoxes().empty()) << "never a message box";
  }
}

TEST(FollowingTheFile, AFileGoneOrBrokenMidSaveLeavesTheListAsItWas) {
  for (bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "removed" : "emptied");
    standin::reset();
    Navigation nav;
    const NavigationView view{standin::newWindow(), standin::newList(), recordTitle, countLoad};
    copyBounded(nav.menu.record.path, "C:\\ZARVO.INI");
    startAtTop(nav.levels);
    standin::writeFile("C:\\ZARVO.INI", "[Zarvo]\r\nA=...\r\nB=X\r\n\r\n[A]\r\nIn A=X\r\n");
    ASSERT_TRUE(loadLevel(nav, view));
    openSelected(nav, view);  // A
    ASSERT_EQ(nav.levels.level, 1);
    if (removed)
      standin::removePath("C:\\ZARVO.INI");
    else
      standin::writeFile("C:\\ZARVO.INI", "");
    loads = 0;
    EXPECT_FALSE(followMenuFile(nav, view));
    EXPECT_EQ(loads, 0) << "a list left as it was is not told loaded";
    EXPECT_EQ(nav.levels.level, 1);
    EXPECT_EQ(standin::list(view.list).items, Items{"In A"});
    EXPECT_TRUE(standin::shownBoxes().empty());
    // Saved whole at last: read again at the level it was left on.
    standin::writeFile("C:\\ZARVO.INI", "[Zarvo]\r\nA=...\r\n\r\n[A]\r\nIn A=X\r\nMore=X\r\n");
    EXPECT_TRUE(followMenuFile(nav, view));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(standin::list(view.list).items, (Items{"In A", "More"}));
  }
}

}  // namespace
}  // namespace zarvo
