/*
 * Checks loadBlock, which fills a list with the items of one block, and findEntry, which splits
 * one item's value into a program and the rest. The tests write the menu file's bytes into the
 * standin file system, hand the reader a record that carries only the path, and look both at the
 * result and at what is left behind: list contents, message boxes, open handles, the wait cursor.
 * Files, boxes and environment variables are shared standin state, so the table tests call
 * standin::reset at the start of a row, before setting anything up.
 */
#include "menufile/reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/files.h"
#include "standin/standin.h"
#include "text/text.h"

namespace zarvo {
namespace {

using Items = std::vector<std::string>;

// The menu file record of a file found at `path`.
MenuFile menuAt(const char* path) {
  MenuFile menu;
  // Only the path is set; the other fields keep what MenuFile gives them. Nothing is written to
  // disk here, so with no file put at that path the record leads nowhere, which is how the "no
  // file" rows are built.
  copyBounded(menu.record.path, path);
  return menu;
}

// A menu file at C:\ZARVO.INI holding `bytes`, and its record.
MenuFile useMenuFile(const std::string& bytes) {
  // The bytes go in unchanged, so a test decides the line ends and the code page itself.
  standin::writeFile("C:\\ZARVO.INI", bytes);
  return menuAt("C:\\ZARVO.INI");
}

// Puts CR LF after each text, the last one included, and an empty text becomes a blank line. A
// test that needs an unterminated last line appends it outside, as lines({"[Zarvo]", "A=a"}) +
// "B=b".
std::string lines(std::initializer_list<const char*> list) {
  std::string out;
  for (const char* l : list) out += std::string(l) + "\r\n";
  return out;
}

// Gives an empty string when no box was shown, because back() on an empty vector is undefined
// behaviour.
std::string lastMessage() {
  auto& boxes = standin::shownBoxes();
  return boxes.empty() ? std::string() : boxes.back().text;
}

TEST(LoadBlock, ListsItemsByTheFormatRules) {
  struct Row {
    const char* name;
    std::string file;
    const char* block;
    Items items;
  };
  // An item's text starts after any leading = signs and runs to the next = or the end of the line:
  // "==x=y" skips two signs and gives "x", and "===" leaves nothing, which is still listed as an
  // empty item. In the long line row the 254 x's are one more than a line holds, so reading stops
  // there and B is not reached.
  const Row rows[] = {
      {"plain", lines({"[Zarvo]", "A=a.exe", "B=b.exe"}), "[Zarvo]", {"A", "B"}},
      {"comment does not end", lines({"[Zarvo]", "A=a.exe", ";note", "B=b.exe"}), "[Zarvo]", {"A", "B"}},
      {"blank line ends", lines({"[Zarvo]", "A=a.exe", "", "B=b.exe"}), "[Zarvo]", {"A"}},
      {"header ends", lines({"[Zarvo]", "A=a", "[Next]", "B=b"}), "[Zarvo]", {"A"}},
      {"other [ line ends", lines({"[Zarvo]", "A=a", "[not a header", "B=b"}), "[Zarvo]", {"A"}},
      {"leading = skipped", lines({"[Zarvo]", "=abc", "==x=y"}), "[Zarvo]", {"abc", "x"}},
      {"no = is whole line", lines({"[Zarvo]", "abc"}), "[Zarvo]", {"abc"}},
      {"only = is empty text", lines({"[Zarvo]", "==="}), "[Zarvo]", {""}},
      {"spaces kept", lines({"[Zarvo]", "Menu 2 =...", "   "}), "[Zarvo]", {"Menu 2 ", "   "}},
      {"first block wins", lines({"[M]", "one=1", "", "[M]", "two=2"}), "[M]", {"one"}},
      {"last line without CR LF", lines({"[Zarvo]", "A=a"}) + "B=b", "[Zarvo]", {"A"}},
      {"long line ends the file", lines({"[Zarvo]", "A=a"}) + std::string(254, 'x') + "\r\nB=b\r\n", "[Zarvo]", {"A"}},
      {"end of file ends", lines({"[Zarvo]", "A=a"}), "[Zarvo]", {"A"}},
      // Names in UTF-8, and a header in the legacy code page matching its UTF-8 name.
      {"UTF-8 names", lines({"[Zarvo]", "x=...", "", "[Bl\xC3\xB6" "ck \xE6\x97\xA5 1]", "\xC3\x8Dtem=a"}),
       "[Bl\xC3\xB6" "ck \xE6\x97\xA5 1]", {"\xC3\x8Dtem"}},
      {"legacy header", lines({"[Zarvo]", "x=...", "", "[Bl\xF6" "ck]", "\xCDtem=a"}), "[Bl\xC3\xB6" "ck]", {"\xC3\x8Dtem"}},
  };
  for (const Row& row : rows) {
    // Without the reset, boxes, handles or a wait cursor from an earlier row would be counted
    // against this one.
    standin::reset();
    MenuFile menu = useMenuFile(row.file);
    ListHandle list = standin::newList();
    std::optional<int16_t> last = loadBlock(nullptr, list, menu, row.block);
    // The index is dereferenced below, so an empty optional has to end the test here.
    ASSERT_TRUE(last.has_value()) << row.name;
    EXPECT_EQ(standin::list(list).items, row.items) << row.name;
    EXPECT_EQ(standin::list(list).selection, 0) << row.name;
    // The result is the index of the last item, not the count: {"A", "B"} gives 1. Rows here have
    // at least one item; the empty block has its own test.
    EXPECT_EQ(*last, static_cast<int16_t>(row.items.size() - 1)) << row.name;
    // Redrawing is turned off while items are added, so a list left in that state would stop
    // showing its changes.
    EXPECT_TRUE(standin::list(list).redraw) << row.name;
    EXPECT_TRUE(standin::shownBoxes().empty()) << row.name;
    EXPECT_FALSE(standin::waitCursorShown()) << row.name << ": cursor restored";
    EXPECT_EQ(standin::openHandles(), 0) << row.name;
  }
}

TEST(LoadBlock, ItemsAreAddedWhileHiddenThenTheListRepaints) {
  MenuFile menu = useMenuFile(lines({"[Zarvo]", "A=a", "B=b"}));
  ListHandle list = standin::newList();
  ASSERT_TRUE(loadBlock(nullptr, list, menu, "[Zarvo]"));
  // Asks only that some changes were made with redrawing off; how many is left open, so the
  // loading order may change without breaking this test.
  EXPECT_GT(standin::list(list).changesHidden, 0);
  EXPECT_EQ(standin::list(list).repaints, 1) << "the first item is re-inserted with redrawing on";
}

// A blank line directly after the header ends the block at once, so "A=a" belongs to no block.
// This counts as success, unlike a missing block, and the old contents must go.
TEST(LoadBlock, EmptyBlockLeavesAnEmptyRepaintedList) {
  MenuFile menu = useMenuFile(lines({"[Zarvo]", "", "A=a"}));
  ListHandle list = standin::newList();
  // The old item is there so that a load which leaves the list untouched is noticed.
  standin::list(list).items = {"old"};
  std::optional<int16_t> last = loadBlock(nullptr, list, menu, "[Zarvo]");
  ASSERT_TRUE(last.has_value());
  EXPECT_TRUE(standin::list(list).items.empty());
  // No items minus one gives -1. The optional still has a value, which is how a caller tells an
  // empty block from a failure.
  EXPECT_EQ(*last, -1);
  // There is no first item to re-insert here, yet the list still has to be painted once to clear
  // the old item from the screen.
  EXPECT_EQ(standin::list(list).repaints, 1);
}

TEST(LoadBlock, FailuresTellTheUserAndKeepTheList) {
  struct Row {
    const char* name;
    std::string file;  // "" for no file at all
    const char* block;
    std::string message;
  };
  // A header matches only as a whole line, letter case and trailing spaces included. In the LF row
  // there is no CR LF to end a line, so the header is not found although its bytes are in the
  // file.
  const Row rows[] = {
      {"no file", "", "[Zarvo]", "Cannot open configuration file C:\\ZARVO.INI"},
      {"no block", lines({"[Other]", "A=a"}), "[Zarvo]",
       "Could not find information on [Zarvo] in configuration file."},
      {"trailing space in header", lines({"[Zarvo] ", "A=a"}), "[Zarvo]",
       "Could not find information on [Zarvo] in configuration file."},
      {"case differs", lines({"[ZARVO]", "A=a"}), "[Zarvo]",
       "Could not find information on [Zarvo] in configuration file."},
      {"LF only reads as empty", "[Zarvo]\nA=a\n", "[Zarvo]",
       "Could not find information on [Zarvo] in configuration file."},
  };
  for (const Row& row : rows) {
    standin::reset();
    // An empty text stands for no file, so only the record is made and the open fails.
    MenuFile menu = row.file.empty() ? menuAt("C:\\ZARVO.INI") : useMenuFile(row.file);
    ListHandle list = standin::newList();
    // Contents that must survive: the list may be emptied only once the block has been found.
    standin::list(list).items = {"kept"};
    EXPECT_EQ(loadBlock(nullptr, list, menu, row.block), std::nullopt)
        << row.name << ": no last item index, so the caller's stays";
    EXPECT_EQ(standin::list(list).items, Items{"kept"}) << row.name;
    // Exactly one box, and the size is asserted first because back() is used on the boxes below.
    ASSERT_EQ(standin::shownBoxes().size(), 1u) << row.name;
    EXPECT_EQ(lastMessage(), row.message) << row.name;
    EXPECT_EQ(standin::shownBoxes().back().caption, "Zarvo");
    EXPECT_EQ(standin::shownBoxes().back().style, 0x30) << "OK with the exclamation icon";
    EXPECT_FALSE(standin::waitCursorShown()) << row.name;
    EXPECT_EQ(standin::openHandles(), 0) << row.name;
  }
}

TEST(LoadBlock, ReopensByTheRecordedPathWhateverTheCurrentDirectory) {
  standin::makeDirectory("C:\\MENUS");
  standin::writeFile("C:\\MENUS\\ZARVO.INI", lines({"[Zarvo]", "A=a"}));
  MenuFile menu = menuAt("C:\\MENUS\\ZARVO.INI");
  standin::makeDirectory("C:\\ELSEWHERE");
  standin::writeFile("C:\\ELSEWHERE\\ZARVO.INI", lines({"[Zarvo]", "WRONG=a"}));
  // Both directories hold a ZARVO.INI. With the other one current, a lookup by bare file name
  // would list WRONG, so only the full recorded path can give A.
  changeDirectory("C:\\ELSEWHERE");
  ListHandle list = standin::newList();
  ASSERT_TRUE(loadBlock(nullptr, list, menu, "[Zarvo]"));
  EXPECT_EQ(standin::list(list).items, Items{"A"});
}

TEST(FindEntry, SplitsTheValue) {
  struct Row {
    const char* name;
    std::string file;
    const char* block;
    const char* item;
    const char* program;
    const char* rest;
  };
  // Unlike a block's listing, the search for an item does not stop at the end of the block: from
  // [Zarvo] it goes on past the blank line and later headers, and so finds Hidden, Later and
  // Shared. In "prog.exe,,  arg" the first comma ends the program and only spaces are skipped
  // after it, so the rest begins with the second comma and is ",  arg".
  const std::string menu = lines({
      "[Zarvo]",
      "Pif Editor=pifedit.exe, c:\\windows\\pif",
      "Menu 2=...",
      "Spaced=   ...  ignored",
      "Commas=prog.exe,,  arg",
      "Bare",
      "Empty=",
      "Two=first.exe",
      "Two=second.exe",
      "",
      "; after the blank line",
      "Hidden=hidden.exe a",
      "[Other]",
      "Later=later.exe",
      "[Second]",
      "Shared=second-block.exe",
  });
  const std::string program67(67, 'p');
  const std::string line67 = "Long=" + program67;
  // Quotes and variables are worked out for the program only; the rest is handed on as written, so
  // Home expands its first %HOME% and keeps the second. A quote counts only at the start of a
  // token: a"b.exe c"d splits at the space. After the submenu marker an unclosed quote is no
  // error.
  const std::string quoted = lines({
      "[Zarvo]",
      "Doc=\"C:\\some folder\\rec.exe\", \"C:\\my files\\a b.txt\"",
      "Alone=  \"C:\\a b\\x.exe\"",
      "Commas=\"a b.exe\",,  arg",
      "Nothing=\"\" x",
      "Inner=a\"b.exe c\"d",
      "Home=%HOME%\\x.exe %HOME%",
      "Spaced=\"%PROGRAMFILES%\\app.exe\"",
      "Undefined=%NOPE%\\x.exe",
      "Fits=%SIXTY%ppppppp",
      "Menu=... \"unclosed",
  });
  // Lines in the legacy code page (1252 here) among UTF-8 ones: an item is found by its
  // text as converted, and its value comes converted too.
  const std::string legacy = lines({
      "[Zarvo]",
      "Caf\xE9=before.exe",
      "Notes=notepad.exe r\xE9sum\xE9.txt",
      "\xC9t\xE9=summer.exe \xE9t\xE9",
      "Plain=plain.exe",
  });
  const Row rows[] = {
      {"legacy lines passed on the way", legacy, "[Zarvo]", "Plain", "plain.exe", ""},
      {"ASCII item, legacy value", legacy, "[Zarvo]", "Notes", "notepad.exe", "r\xC3\xA9sum\xC3\xA9.txt"},
      {"legacy item text", legacy, "[Zarvo]", "\xC3\x89t\xC3\xA9", "summer.exe", "\xC3\xA9t\xC3\xA9"},
      {"program and argument", menu, "[Zarvo]", "Pif Editor", "pifedit.exe", "c:\\windows\\pif"},
      {"submenu", menu, "[Zarvo]", "Menu 2", "...", ""},
      {"marker after spaces", menu, "[Zarvo]", "Spaced", "...", "ignored"},
      {"only spaces leave rest", menu, "[Zarvo]", "Commas", "prog.exe", ",  arg"},
      {"no =", menu, "[Zarvo]", "Bare", "", ""},
      {"empty value", menu, "[Zarvo]", "Empty", "", ""},
      {"first of two", menu, "[Zarvo]", "Two", "first.exe", ""},
      {"past a blank line", menu, "[Zarvo]", "Hidden", "hidden.exe", "a"},
      {"past later headers", menu, "[Zarvo]", "Later", "later.exe", ""},
      {"in a later block", menu, "[Zarvo]", "Shared", "second-block.exe", ""},
      {"67-character program", lines({"[Zarvo]", line67.c_str()}), "[Zarvo]", "Long",
       program67.c_str(), ""},
      {"quoted program, the rest as written", quoted, "[Zarvo]", "Doc", "C:\\some folder\\rec.exe",
       "\"C:\\my files\\a b.txt\""},
      {"quoted program at the end of the line", quoted, "[Zarvo]", "Alone", "C:\\a b\\x.exe", ""},
      {"quoted program then separators", quoted, "[Zarvo]", "Commas", "a b.exe", ",  arg"},
      {"quoted empty program", quoted, "[Zarvo]", "Nothing", "", "x"},
      {"quote inside a token is ordinary", quoted, "[Zarvo]", "Inner", "a\"b.exe", "c\"d"},
      {"variable expanded", quoted, "[Zarvo]", "Home", "C:\\users\\me\\x.exe", "%HOME%"},
      {"variable inside quotes", quoted, "[Zarvo]", "Spaced", "C:\\Program Files\\app.exe", ""},
      {"undefined variable as written", quoted, "[Zarvo]", "Undefined", "%NOPE%\\x.exe", ""},
      {"67 characters once expanded", quoted, "[Zarvo]", "Fits", program67.c_str(), ""},
      {"submenu: the rest is not read", quoted, "[Zarvo]", "Menu", "...", "\"unclosed"},
  };
  for (const Row& row : rows) {
    standin::reset();
    // Set again after each reset. NOPE is left out on purpose, and SIXTY's 60 characters with the
    // 7 written after it make the 67 of the Fits row.
    standin::setEnvironment("HOME", "C:\\users\\me");
    standin::setEnvironment("PROGRAMFILES", "C:\\Program Files");
    standin::setEnvironment("SIXTY", std::string(60, 'p'));
    MenuFile menu = useMenuFile(row.file);
    char program[kProgramSize];
    char rest[kRestSize];
    // Filled with a byte that is not zero, so that an output left unwritten, or without its
    // terminator, does not pass for the empty text some rows expect.
    std::memset(program, 0xcc, sizeof program);
    std::memset(rest, 0xcc, sizeof rest);
    ASSERT_TRUE(findEntry(nullptr, menu, row.block, row.item, program, rest)) << row.name;
    EXPECT_STREQ(program, row.program) << row.name;
    EXPECT_STREQ(rest, row.rest) << row.name;
    EXPECT_TRUE(standin::shownBoxes().empty()) << row.name;
    EXPECT_EQ(standin::openHandles(), 0) << row.name;
  }
}

TEST(FindEntry, FailuresNameWhatWasLookedFor) {
  struct Row {
    const char* name;
    std::string file;
    const char* block;
    const char* item;
    std::string message;
  };
  // "A" stands above [Menu 2], so a search that starts at that header cannot reach it, although
  // the same item is found from [Zarvo].
  const std::string menu = lines({"[Zarvo]", "A=a.exe", "Menu 2 =...", "[Menu 2]", "B=b"});
  // A line holds 253 characters, so only a variable makes a program over the 259 limit.
  const std::string line68 = "Long=%P260% arg";
  // The message names whichever step failed: the block when its header is missing, the item when
  // the header was found but the item was not. The last four rows find the item and fail on its
  // program.
  const Row rows[] = {
      {"no file", "", "[Zarvo]", "A", "Cannot open configuration file C:\\ZARVO.INI"},
      {"no block", menu, "[Menu 3]", "A", "Could not find information on [Menu 3] in configuration file."},
      {"no item", menu, "[Zarvo]", "Z", "Could not find information on Z in configuration file."},
      {"item before its block", menu, "[Menu 2]", "A", "Could not find information on A in configuration file."},
      {"block name with a trailing space", menu, "[Menu 2 ]", "B",
       "Could not find information on [Menu 2 ] in configuration file."},
      {"program too long", lines({"[Zarvo]", line68.c_str()}),
       "[Zarvo]", "Long", "Cannot start Long: a program name or argument is too long."},
      {"program too long once expanded", lines({"[Zarvo]", "Long=%P252%pppppppp"}), "[Zarvo]",
       "Long", "Cannot start Long: a program name or argument is too long."},
      {"unclosed quote", lines({"[Zarvo]", "Doc=\"C:\\some folder\\rec.exe, x"}), "[Zarvo]", "Doc",
       "Cannot start Doc: a quote in its program list is not closed, or is out of place."},
      {"text after the closing quote", lines({"[Zarvo]", "Doc=\"C:\\some folder\\\"rec.exe"}),
       "[Zarvo]", "Doc",
       "Cannot start Doc: a quote in its program list is not closed, or is out of place."},
  };
  for (const Row& row : rows) {
    standin::reset();
    standin::setEnvironment("P252", std::string(252, 'p'));  // 260 with the 8 after it
    standin::setEnvironment("P260", std::string(260, 'p'));
    MenuFile menu = row.file.empty() ? menuAt("C:\\ZARVO.INI") : useMenuFile(row.file);
    char program[kProgramSize];
    char rest[kRestSize];
    // Only the result, the single box and the closed file are checked; what the two buffers hold
    // after a failure is left open.
    EXPECT_FALSE(findEntry(nullptr, menu, row.block, row.item, program, rest)) << row.name;
    ASSERT_EQ(standin::shownBoxes().size(), 1u) << row.name;
    EXPECT_EQ(lastMessage(), row.message) << row.name;
    EXPECT_EQ(standin::openHandles(), 0) << row.name;
  }
}

}  // namespace
}  // namespace zarvo
