// Finding items across every menu: how a name matches what was typed, the ranking and its
// ties, the rows and the blocks the index reaches, when the file is read again, and the
// level stack after a result is opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "find/index.h"
#include "find/match.h"
#include "find/rank.h"
#include "menufile/walk.h"
#include "navigation/levels.h"
#include "platform/files.h"
#include "platform/listbox.h"
#include "standin/standin.h"
#include "text/text.h"

namespace zarvo {
namespace {

using find::Match;

TEST(FindMatch, KindsOfMatchInEveryScript) {
  struct Case {
    const char* name;
    const char* typed;
    Match expected;
  };
  const Case cases[] = {
      {"Media Player", "med", Match::Prefix},
      {"Media Player", "MEDIA P", Match::Prefix},
      {"Media Player", "play", Match::WordStart},
      {"Media Player", "mp", Match::Initials},
      {"Media Player 2", "mp", Match::Initials},  // the initials of its first words
      {"Media Player 2", "mp2", Match::Initials},
      {"Media Player 2", "p2", Match::None},
      {"Media Player", "dia", Match::Anywhere},
      {"Media Player", "mpx", Match::None},
      {"Media Player", "pm", Match::None},
      // A later occurrence at a word's start counts, though an earlier one is inside a word.
      {"Replay Player", "play", Match::WordStart},
      {"Ärger-Über", "uber", Match::WordStart},  // a hyphen parts words
      {"J\xC3\xBCrgens Notizen", "jurg", Match::Prefix},                  // Jürgens
      {"Alte J\xC3\xBCrgens Notizen", "J\xC3\x9CRG", Match::WordStart},   // typed with Ü
      {"\xC3\x89t\xC3\xA9 Photos", "ete", Match::Prefix},                 // Été
      {"\xEF\xBC\xAD\xEF\xBD\x85\xEF\xBD\x84\xEF\xBD\x89\xEF\xBD\x81\xE3\x80\x80"
       "\xEF\xBC\xB0\xEF\xBD\x8C\xEF\xBD\x81\xEF\xBD\x99",                 // full-width Ｍｅｄｉａ　Ｐｌａｙ
       "mp", Match::Initials},
      {"Plain Media", "\xEF\xBD\x8D\xEF\xBD\x85\xEF\xBD\x84", Match::WordStart},  // typed full width
      {"\xCE\x88\xCE\xB3\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xB1 \xCE\x9D\xCE\xAD\xCE\xB1",  // Έγγραφα Νέα
       "\xCE\xBD\xCE\xB5", Match::WordStart},                               // νε
      {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0",  // Москва Карта
       "\xD0\xBC\xD0\xBA", Match::Initials},                                // мк
      {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x82\xA8\xE3\x83\x87\xE3\x82\xA3\xE3\x82\xBF",  // 日本語エディタ
       "\xE3\x82\xA8\xE3\x83\x87", Match::Anywhere},                        // エデ: no spaces, no words
      {"Notes \xF0\xA0\x80\x8B", "\xF0\xA0\x80\x8B", Match::WordStart},    // U+2000B
      {"\xF0\xA0\x80\x8B\xF0\xA0\x80\x8C", "\xF0\xA0\x80\x8C", Match::Anywhere},
  };
  for (const Case& c : cases) {
    const find::FoldedName name = find::foldName(c.name);
    EXPECT_EQ(find::match(name, find::foldName(c.typed).text), c.expected) << c.name << " / " << c.typed;
  }
}

// Submenus four levels deep, a block reached along two paths, a submenu leading back to the
// top, a fifth level, a block no item opens, and a missing one.
const char* const kMenus =
    "[Zarvo]\r\nMedia Player=C:\\MP.EXE\r\nTools=...\r\nPlay Games=...\r\nMissing=...\r\n\r\n"
    "[Tools]\r\nPlayer Setup=C:\\PS.EXE\r\nDisplay=C:\\D.EXE\r\nGames=...\r\nZarvo=...\r\n\r\n"
    "[Play Games]\r\nSolitaire=C:\\SOL.EXE\r\nGames=...\r\nDeep=...\r\n\r\n"
    "[Games]\r\nMine Player=C:\\MINE.EXE\r\n\r\n"
    "[Deep]\r\nDeeper=...\r\n\r\n[Deeper]\r\nDeepest=...\r\nLast Player=C:\\L.EXE\r\n\r\n"
    "[Deepest]\r\nHidden Player=C:\\H.EXE\r\n\r\n"
    "[Orphan]\r\nOrphan Player=C:\\O.EXE\r\n";

class Finding : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::reset();
    copyBounded(menu.record.path, "C:\\ZARVO.INI");
    standin::writeFile("C:\\ZARVO.INI", kMenus);
  }

  std::vector<std::string> rows(const char* typed) {
    find::refreshIndex(menu, index);
    std::vector<std::string> out;
    for (size_t i : find::results(index, typed)) out.push_back(find::rowOf(index, index.entries[i]));
    return out;
  }

  MenuFile menu;
  find::Index index;
};

TEST_F(Finding, RankedThenShallowerThenFileOrder) {
  using Rows = std::vector<std::string>;
  const std::string dash = find::kPathDash;
  struct Case {
    const char* typed;
    Rows expected;
  };
  const Case cases[] = {
      // Starts (the top's before Tools'), then a word starts, then anywhere; [Deepest] would
      // be a fifth level and [Orphan] is opened by nothing, so neither is listed.
      {"play", {"Play Games", "Player Setup" + dash + "Tools", "Media Player",
                "Mine Player" + dash + "Tools > Games", "Last Player" + dash + "Play Games > Deep > Deeper",
                "Display" + dash + "Tools"}},
      // Initials, after the words that start with the text.
      {"mp", {"Media Player", "Mine Player" + dash + "Tools > Games"}},
      // Each block once, along its first shortest path; the submenu items themselves too.
      {"games", {"Games" + dash + "Tools", "Games" + dash + "Play Games", "Play Games"}},
      {"deeper", {"Deeper" + dash + "Play Games > Deep"}},
      {"hidden", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(c.typed), c.expected) << c.typed;
}

TEST_F(Finding, RowsBeginWithTheItemText) {
  find::refreshIndex(menu, index);
  ASSERT_FALSE(index.entries.empty());
  for (const find::Entry& entry : index.entries) {
    const std::string row = find::rowOf(index, entry);
    const std::string_view text = index.text(entry);
    EXPECT_EQ(row.compare(0, text.size(), text), 0) << row;
    EXPECT_EQ(row.size() == text.size(), entry.level == 0) << row;
  }
}

TEST_F(Finding, TheFileIsReadAgainOnlyWhenItsStampChanges) {
  EXPECT_EQ(rows("solit").size(), 1u);
  EXPECT_EQ(rows("solit").size(), 1u);
  EXPECT_EQ(index.reads, 1);

  // Other bytes of the same size written back with the old time: taken as unchanged.
  const uint64_t time = standin::writeTime("C:\\ZARVO.INI");
  std::string changed = kMenus;
  changed.replace(changed.find("Solitaire"), 9, "Freecells");
  standin::writeFile("C:\\ZARVO.INI", changed);
  standin::setWriteTime("C:\\ZARVO.INI", time);
  EXPECT_EQ(rows("solit").size(), 1u);
  EXPECT_EQ(index.reads, 1);

  // A write moves the time on: read again.
  standin::writeFile("C:\\ZARVO.INI", changed);
  EXPECT_EQ(rows("solit").size(), 0u);
  EXPECT_EQ(rows("freec").size(), 1u);
  EXPECT_EQ(index.reads, 2);

  // Gone: nothing found, nothing shown, and asked again each time until it is back.
  standin::removePath("C:\\ZARVO.INI");
  EXPECT_TRUE(rows("freec").empty());
  EXPECT_TRUE(rows("freec").empty());
  EXPECT_EQ(index.reads, 4);
  EXPECT_TRUE(standin::shownBoxes().empty());
  EXPECT_EQ(standin::openHandles(), 0);
  standin::writeFile("C:\\ZARVO.INI", kMenus);
  EXPECT_EQ(rows("solit").size(), 1u);
}

std::vector<std::string> titles;
void recordTitle(WindowHandle, const char* title) { titles.emplace_back(title); }

// A result opens as if walked to: the level stack of its path, its block listed with it
// selected, and Back going where it would.
TEST_F(Finding, OpeningAResultLeavesTheLevelStackOfItsPath) {
  Navigation nav;
  nav.menu = menu;
  nav.initialDirectory = saveInitialDirectory();
  startAtTop(nav.levels);
  standin::writeFile("C:\\MINE.EXE", "MZ");
  const NavigationView view = {standin::newWindow(), standin::newList(), recordTitle};
  ASSERT_TRUE(loadLevel(nav, view));
  find::refreshIndex(nav.menu, index);

  auto open = [&](const char* typed) {
    const std::vector<size_t> found = find::results(index, typed);
    EXPECT_FALSE(found.empty()) << typed;
    const find::Entry& entry = index.entries[found.at(0)];
    EXPECT_EQ(showItemAt(nav, view, index.paths[entry.block], entry.listIndex, index.text(entry).data()),
              ShownItem::Shown);
    openSelected(nav, view);
  };
  auto slots = [&] {
    std::vector<std::string> out;
    for (int l = 0; l <= nav.levels.level; ++l) out.push_back(nav.levels.blocks[l]);
    return out;
  };

  open("mine");
  EXPECT_EQ(slots(), (std::vector<std::string>{"[Zarvo]", "[Tools]", "[Games]"}));
  EXPECT_EQ(standin::list(view.list).items, std::vector<std::string>{"Mine Player"});
  EXPECT_EQ(standin::list(view.list).selection, 0);
  ASSERT_EQ(standin::launches().size(), 1u);
  EXPECT_EQ(titles.back(), "Zarvo Mine Player");
  goBack(nav, view);
  EXPECT_EQ(nav.levels.level, 1);
  EXPECT_EQ(standin::list(view.list).items.at(0), "Player Setup");

  // A submenu result opens its block on the next level, as walking there does.
  open("deeper");
  EXPECT_EQ(slots(), (std::vector<std::string>{"[Zarvo]", "[Play Games]", "[Deep]", "[Deeper]"}));
  EXPECT_EQ(standin::list(view.list).items, (std::vector<std::string>{"Deepest", "Last Player"}));
  EXPECT_EQ(titles.back(), "Zarvo Deeper");

  // The file changed under the find: its block gone keeps everything as it was (told).
  find::refreshIndex(nav.menu, index);
  const std::vector<size_t> found = find::results(index, "solit");
  ASSERT_EQ(found.size(), 1u);
  const find::Entry entry = index.entries[found[0]];
  std::string edited = kMenus;
  edited.replace(edited.find("[Play Games]"), 12, "[Play Gone]");
  standin::writeFile("C:\\ZARVO.INI", edited);
  const LevelStack before = nav.levels;
  EXPECT_EQ(showItemAt(nav, view, index.paths[entry.block], entry.listIndex, "Solitaire"), ShownItem::NotLoaded);
  EXPECT_EQ(nav.levels.level, before.level);
  EXPECT_STREQ(nav.levels.blocks[1], before.blocks[1]);
  EXPECT_EQ(standin::list(view.list).items, (std::vector<std::string>{"Deepest", "Last Player"}));
  EXPECT_EQ(standin::shownBoxes().size(), 1u);
}

// The find's walk splits only values that may name the submenu marker; it must reach the
// same blocks through the same items as the walk that splits every value.
TEST(FindWalk, FollowsTheSubmenusTheFullWalkFollows) {
  standin::reset();
  standin::setEnvironment("DOTS", "...");
  standin::setEnvironment("APP", "C:\\APP.EXE");
  const char* const menuText =
      "[Zarvo]\r\n"
      "Plain=C:\\P.EXE, C:\\DATA.TXT\r\n"
      "Dots=...\r\n"
      "Quoted=\"...\"\r\n"
      "Spaced=  ... extra\r\n"
      "Listed=,...\r\n"
      "Variable=%DOTS%\r\n"
      "Program Variable=%APP%\r\n"
      "Dotted=C:\\A...B.EXE\r\n"
      "Later=C:\\X.EXE ...\r\n"
      "Open Quote=\"...\r\n"
      "Dots=C:\\SECOND.EXE\r\n"  // the first Dots is what the lookup finds
      ";Commented=...\r\n"
      "=;Commented=C:\\C.EXE\r\n"  // found first in the comment, which opens a submenu
      "\r\n"
      "[Dots]\r\nA=C:\\A.EXE\r\n\r\n[Quoted]\r\nB=...\r\n\r\n[B]\r\nC=C:\\C.EXE\r\n\r\n"
      "[Spaced]\r\nD=C:\\D.EXE\r\n\r\n[Listed]\r\nE=C:\\E.EXE\r\n\r\n[Variable]\r\nF=C:\\F.EXE\r\n\r\n"
      "[Dotted]\r\nG=C:\\G.EXE\r\n\r\n[Later]\r\nH=C:\\H.EXE\r\n\r\n[;Commented]\r\nI=C:\\I.EXE\r\n";
  standin::writeFile("C:\\ZARVO.INI", menuText);
  MenuFile menu;
  copyBounded(menu.record.path, "C:\\ZARVO.INI");
  const int file = openFile(nullptr, menu.record, kOfReopen | kOfRead);
  ASSERT_NE(file, kFileError);
  MenuLines lines;
  ASSERT_TRUE(readMenuLines(file, lines));
  closeFile(file);

  const MenuWalk full = walkMenu(lines, WalkValues::Kept);
  const MenuWalk submenus = walkMenu(lines, WalkValues::SubmenusOnly);
  std::vector<std::string> reached;
  for (const WalkBlock& block : full.blocks) reached.push_back(block.name);
  EXPECT_EQ(reached, (std::vector<std::string>{"[Zarvo]", "[Dots]", "[Quoted]", "[Spaced]", "[Listed]",
                                                "[Variable]", "[;Commented]", "[B]"}));
  ASSERT_EQ(submenus.blocks.size(), full.blocks.size());
  for (size_t b = 0; b < full.blocks.size(); ++b) {
    const WalkBlock& expected = full.blocks[b];
    const WalkBlock& walked = submenus.blocks[b];
    EXPECT_EQ(walked.name, expected.name);
    EXPECT_EQ(walked.level, expected.level);
    EXPECT_EQ(walked.parent, expected.parent);
    ASSERT_EQ(walked.items.size(), expected.items.size()) << expected.name;
    for (size_t i = 0; i < expected.items.size(); ++i) {
      const std::string text(lines.lines[expected.items[i].line].item());
      EXPECT_EQ(walked.items[i].valueLine, expected.items[i].valueLine) << text;
      EXPECT_EQ(walked.items[i].opening == Opening::Block, expected.items[i].opening == Opening::Block) << text;
      EXPECT_EQ(walked.items[i].block, expected.items[i].block) << text;
    }
  }
  // The full walk tells the rest apart; the find's reads them as programs.
  EXPECT_EQ(full.blocks[0].items[9].opening, Opening::BadQuotes);
  EXPECT_EQ(submenus.blocks[0].items[9].opening, Opening::BadQuotes);  // it holds "...", so it was split
  EXPECT_EQ(full.blocks[0].items[0].program, "C:\\P.EXE");
  EXPECT_EQ(submenus.blocks[0].items[0].program, "");
}

}  // namespace
}  // namespace zarvo
