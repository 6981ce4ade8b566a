// The main window's find line: typing a character in the list begins a find, and the list
// then shows the items of every menu that match the line's text (find/), until Esc, or
// Backspace in an empty line, ends it and shows the menu and selection from before. The
// line's controls are made when the first find begins; until then nothing of the find
// exists.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "find/index.h"
#include "ui/row_icons.h"

namespace zarvo {

struct MainWindowState;

struct FindLine {
  HWND label = nullptr;  // IDC_FIND_LABEL, before the edit control, which it names
  HWND edit = nullptr;   // IDC_FIND_EDIT, a Unicode edit control
  HWND cue = nullptr;    // IDC_FIND_CUE, shown when nothing matches
  int height = 0;        // of the line, for the window's font
  bool active = false;
  find::Index index;
  std::vector<size_t> shown;  // the entry of each row listed
  // The menu as it was when the find began.
  std::vector<std::string> savedItems;
  int savedSelection = -1;
};

// Whether a find is in progress.
bool findActive(const MainWindowState& state);

// A character typed in the list (one UTF-16 unit of a WM_CHAR): begins a find when it is a
// printable one typed without Ctrl or Alt, and goes to the find line while one is in
// progress. false when it is the list's to handle.
bool typedInList(MainWindowState& state, wchar_t unit);

// Keys of the find line that the window's accelerators must not take: the moves in the
// results (Up, Down, Page Up, Page Down, Home, End) go to the list, and Backspace in a line
// that holds text edits it. true when `message` was handled here.
bool routeFindKey(MainWindowState& state, const MSG& message);

// The line's text changed (EN_CHANGE): the results again.
void findTextChanged(MainWindowState& state);

// Opens the selected result as if walked to (the pending mode is the caller's).
void openFindResult(MainWindowState& state);

// Ends the find: the menu and selection from before it shown again.
void endFind(MainWindowState& state);

// The menu file may have changed: a find in progress reads it again (if its stamp changed)
// and shows the results for the same text. Nothing when no find is in progress.
void refreshFind(MainWindowState& state);

// The item each result row shows (its own block and text), for the rows' icons.
std::vector<RowItem> findRowItems(const MainWindowState& state);

// The height the find line takes above the list (0 when hidden), and placing its controls
// across `width`.
int findLineHeight(const MainWindowState& state);
void placeFindLine(MainWindowState& state, int width);

// The window's font changed (a new DPI): the line's controls take it.
void setFindLineFont(MainWindowState& state);

}  // namespace zarvo
