// The find line in the real main window under Wine: typing in the list begins a find
// across every menu, the results follow the line's text in any script, the keys move in
// them while the line keeps the keyboard, Enter opens a result as if walked to, and Esc or
// Backspace in an empty line gives back the menu as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "find/fold.h"
#include "main_window_fixture.h"
#include "recorder_log.h"
#include "resource.h"
#include "ui/find_line.h"

namespace zarvo::ui_test {
namespace {

using Items = std::vector<std::string>;
const std::string kDash = "\xE2\x80\x94";

constexpr const char* kFindMenu =
    "[Zarvo]\r\nRun=REC first\r\nSub=...\r\n\xC3\x9C" "ber Notes=REC uber\r\n\r\n"
    "[Sub]\r\nFirst=REC one\r\nInner Player=REC inner\r\nJ\xC3\xBCrgens Notizen=REC notes\r\n";

class FindLineTest : public MainWindowTest {
 protected:
  void SetUp() override {
    useDirectory("find-line");
    writeMenuWithRecorder(kFindMenu);
    create();
  }

  // A key pressed in `target` through the loop's routing, with no modifier held.
  void pressIn(HWND target, WORD key) {
    BYTE none[256] = {};
    SetKeyboardState(none);
    SetFocus(target);
    PostMessageA(target, WM_KEYDOWN, key, 1);
    pump();
  }

  // The line's text replaced, the caret at its end as after typing.
  void typeInFind(const wchar_t* text) {
    SetWindowTextW(state.find.edit, text);
    SendMessageW(state.find.edit, EM_SETSEL, 1000, 1000);
    pump();
  }

  std::wstring findText() {
    wchar_t buffer[64] = {};
    GetWindowTextW(state.find.edit, buffer, 64);
    return buffer;
  }

  int selection() { return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)); }
  std::vector<recorder::Record> launches(size_t count) { return recorder::waitFor(log, count); }
};

TEST_F(FindLineTest, TypingBeginsAFindAcrossMenusAndEnterOpensTheResultAsIfWalkedTo) {
  // Nothing of the find exists before the first character.
  ASSERT_EQ(state.find.edit, nullptr);
  ASSERT_EQ(state.find.index.reads, 0);
  RECT before, listBefore;
  GetWindowRect(window, &before);
  GetWindowRect(list, &listBefore);

  pressIn(list, 'I');
  ASSERT_TRUE(findActive(state));
  ASSERT_NE(state.find.edit, nullptr);
  EXPECT_TRUE(IsWindowVisible(state.find.edit));
  EXPECT_EQ(GetFocus(), state.find.edit);
  EXPECT_EQ(findText(), L"i");
  char label[32] = {};
  GetWindowTextA(state.find.label, label, sizeof label);
  EXPECT_STREQ(label, "Find:");
  EXPECT_EQ(GetWindow(state.find.label, GW_HWNDNEXT), state.find.edit) << "the label names the edit";
  // The start of a name, then anywhere in file order; rows begin with the item's text.
  EXPECT_EQ(listItems(list), (Items{"Inner Player " + kDash + " Sub", "First " + kDash + " Sub",
                                    "J\xC3\xBCrgens Notizen " + kDash + " Sub"}));
  RECT editRect, listRect;
  GetWindowRect(state.find.edit, &editRect);
  GetWindowRect(list, &listRect);
  EXPECT_LE(editRect.bottom, listRect.top) << "the find line is above the list";
  RECT during;
  GetWindowRect(window, &during);
  EXPECT_EQ(during.bottom - during.top, before.bottom - before.top) << "the window keeps its size";

  // Accents and letter case ignored, in what is typed and in the names.
  typeInFind(L"j\u00dcRG");
  EXPECT_EQ(listItems(list), (Items{"J\xC3\xBCrgens Notizen " + kDash + " Sub"}));
  typeInFind(L"uber");
  EXPECT_EQ(listItems(list), (Items{"\xC3\x9C" "ber Notes"}));
  typeInFind(L"\uff49\uff4e");  // full-width "in"
  EXPECT_EQ(listItems(list), (Items{"Inner Player " + kDash + " Sub"}));
  EXPECT_FALSE(IsWindowVisible(state.find.cue));

  // Nothing matches: an empty list and the cue.
  typeInFind(L"zzz");
  EXPECT_TRUE(listItems(list).empty());
  EXPECT_TRUE(IsWindowVisible(state.find.cue));
  char cue[32] = {};
  GetWindowTextA(state.find.cue, cue, sizeof cue);
  EXPECT_STREQ(cue, "No item matches");

  // Down moves in the results while the line keeps the keyboard and its text.
  // Words starting with it, the top menu's first; then anywhere.
  typeInFind(L"n");
  ASSERT_EQ(listItems(list), (Items{"\xC3\x9C" "ber Notes", "J\xC3\xBCrgens Notizen " + kDash + " Sub", "Run",
                                    "Inner Player " + kDash + " Sub"}));
  EXPECT_EQ(selection(), 0);
  pressIn(state.find.edit, VK_DOWN);
  EXPECT_EQ(selection(), 1);
  pressIn(state.find.edit, VK_HOME);
  EXPECT_EQ(selection(), 0);
  pressIn(state.find.edit, VK_END);
  EXPECT_EQ(selection(), 3);
  EXPECT_EQ(GetFocus(), state.find.edit);
  EXPECT_EQ(findText(), L"n");

  // Enter: the program starts, and the window shows its menu with it selected.
  pressIn(state.find.edit, VK_RETURN);
  std::vector<recorder::Record> records = launches(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].args, "INNER");
  EXPECT_FALSE(findActive(state));
  EXPECT_FALSE(IsWindowVisible(state.find.edit));
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(listItems(list), (Items{"First", "Inner Player", "J\xC3\xBCrgens Notizen"}));
  EXPECT_EQ(selection(), 1);
  EXPECT_EQ(titleAfterRun(), "Zarvo Inner Player");
  RECT listAfter;
  GetWindowRect(list, &listAfter);
  EXPECT_EQ(listAfter.top, listBefore.top) << "the list is back at the top of the client area";
  EXPECT_EQ(listAfter.bottom, listBefore.bottom);

  // Back goes where it would have gone.
  pressIn(list, VK_ESCAPE);
  EXPECT_EQ(level(), 0);
  EXPECT_EQ(listItems(list), (Items{"Run", "Sub", "\xC3\x9C" "ber Notes"}));
  EXPECT_EQ(state.find.index.reads, 1) << "the file read once for the find";
}

TEST_F(FindLineTest, EscOrBackspaceInAnEmptyLineGivesBackTheMenuAndSelection) {
  doubleClick(indexOf("Sub"));
  ASSERT_EQ(level(), 1);
  SendMessageA(list, LB_SETCURSEL, 2, 0);

  pressIn(list, 'N');
  ASSERT_TRUE(findActive(state));
  pressIn(state.find.edit, VK_ESCAPE);
  EXPECT_FALSE(findActive(state));
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(listItems(list), (Items{"First", "Inner Player", "J\xC3\xBCrgens Notizen"}));
  EXPECT_EQ(selection(), 2);
  EXPECT_EQ(GetFocus(), list);

  // Backspace edits a line holding text, and ends the find in an empty one.
  pressIn(list, 'N');
  typeInFind(L"no");
  pressIn(state.find.edit, VK_BACK);
  EXPECT_TRUE(findActive(state));
  EXPECT_EQ(findText(), L"n");
  pressIn(state.find.edit, VK_BACK);
  EXPECT_TRUE(findActive(state));
  EXPECT_EQ(findText(), L"");
  EXPECT_TRUE(listItems(list).empty());
  EXPECT_FALSE(IsWindowVisible(state.find.cue)) << "an empty line is no failed find";
  pressIn(state.find.edit, VK_BACK);
  EXPECT_FALSE(findActive(state));
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(selection(), 2);
  EXPECT_TRUE(launches(0).empty());
}

TEST_F(FindLineTest, ControlLettersAndSubmenuResults) {
  // Ctrl with a letter begins no find.
  BYTE control[256] = {};
  control[VK_CONTROL] = control[VK_LCONTROL] = 0x80;
  SetKeyboardState(control);
  SetFocus(list);
  PostMessageA(list, WM_KEYDOWN, 'S', 1);
  pump();
  EXPECT_FALSE(findActive(state));

  // A submenu result opens its submenu with the level stack walking there would give.
  pressIn(list, 'S');
  typeInFind(L"sub");
  ASSERT_EQ(listItems(list), Items{"Sub"});
  pressIn(state.find.edit, VK_RETURN);
  EXPECT_EQ(level(), 1);
  EXPECT_STREQ(state.levels.blocks[1], "[Sub]");
  EXPECT_EQ(listItems(list), (Items{"First", "Inner Player", "J\xC3\xBCrgens Notizen"}));
  EXPECT_EQ(windowText(window), "Zarvo Sub");
}

TEST_F(FindLineTest, AFindInProgressRunsAgainOnTheNewFile) {
  pressIn(list, 'F');
  ASSERT_EQ(listItems(list), (Items{"First " + kDash + " Sub"}));
  Sleep(20);
  fixture::writeFile(menuPath, "[Zarvo]\r\nFresh=x.exe\r\nFirst Aid=y.exe\r\n");
  refreshFind(state);
  EXPECT_EQ(listItems(list), (Items{"Fresh", "First Aid"}));
  EXPECT_EQ(state.find.index.reads, 2);
  refreshFind(state);
  EXPECT_EQ(state.find.index.reads, 2) << "unchanged: not read again";
  pressIn(state.find.edit, VK_ESCAPE);
  EXPECT_EQ(listItems(list), (Items{"Run", "Sub", "\xC3\x9C" "ber Notes"}));
}

// The folded search agrees with the system's own linguistic find.
TEST(FindFolding, AgreesWithTheSystemsLinguisticFind) {
  struct Case {
    const wchar_t* name;
    const wchar_t* typed;
  };
  const Case cases[] = {
      {L"J\u00fcrgens Notizen", L"jurg"}, {L"\u00c9t\u00e9", L"ete"},       {L"\uff3a\uff41\uff52\uff56\uff4f", L"zarvo"},
      {L"Media Player", L"PLAY"},        {L"Media Player", L"x"},            {L"\u039d\u03ad\u03b1", L"\u03bd\u03b5"},
      {L"\u041c\u043e\u0441\u043a\u0432\u0430", L"\u043c\u043e\u0441"},      {L"\u65e5\u672c\u8a9e", L"\u672c"},
      {L"Ann\u00e9e", L"ANNEE"},         {L"caf\u00e9", L"cafe"},            {L"Stra\u00dfe", L"xyz"},
  };
  auto utf8 = [](const wchar_t* w) {
    char out[128];
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, out, sizeof out, nullptr, nullptr);
    return std::string(out, n > 0 ? static_cast<size_t>(n - 1) : 0);
  };
  for (const Case& c : cases) {
    const int system = FindNLSStringEx(LOCALE_NAME_INVARIANT,
                                       FIND_FROMSTART | LINGUISTIC_IGNORECASE | LINGUISTIC_IGNOREDIACRITIC |
                                           NORM_IGNOREWIDTH,
                                       c.name, -1, c.typed, -1, nullptr, nullptr, nullptr, 0);
    const bool ours = find::folded(utf8(c.name)).find(find::folded(utf8(c.typed))) != std::string::npos;
    EXPECT_EQ(ours, system >= 0) << utf8(c.name) << " / " << utf8(c.typed);
  }
}

}  // namespace
}  // namespace zarvo::ui_test
