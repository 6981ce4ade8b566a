#include "ui/navigation.h"

#include "platform/string_ops.h"

#include "launch/sequence.h"
#include "menufile/reader.h"
#include "platform/listbox.h"
#include "resource.h"
#include "settings/settings.h"
#include "text/format.h"
#include "text/report.h"
#include "text/text.h"
#include "ui/main_window.h"

namespace zarvo {

void setTitle(HWND mainWindow, const char* name) {
  LevelStack& levels = mainWindowState().levels;
  const char* word = compareText(name, kTopName) == 0 ? "Programs" : name;
  // A long item text is cut to the 39-character title.
  format(levels.title, "%s %s", kTopName, word);
  SetWindowTextA(mainWindow, levels.title);
}

void openSelected(HWND mainWindow, uint16_t notification) {
  if (notification != LBN_DBLCLK) return;
  MainWindowState& state = mainWindowState();
  LevelStack& levels = state.levels;
  int index = listSelection(state.list);
  if (index == kNoSelection) {
    index = menuFile().lastItemIndex;
    if (index >= 0) listSelect(state.list, index);
  }
  if (index < 0 || index >= listCount(state.list)) return;
  levels.selectedIndex = static_cast<int16_t>(index);

  // An item text longer than the selection buffer is never looked up cut: the cut text may
  // be another item's whole text, which would then run instead. The message names the cut
  // text, as a failed lookup of it would.
  char whole[kReadSize];
  listText(state.list, index, whole, sizeof whole);
  const bool fits = copyText(levels.selection, whole);
  setTitle(mainWindow, levels.selection);
  if (!fits) {
    report(mainWindow, IDS_NOT_FOUND, levels.selection, kStyleDefault);
    return;
  }

  char program[kProgramSize];
  char rest[kRestSize];
  if (!findEntry(mainWindow, levels.blocks[levels.level], levels.selection, program, rest)) return;

  if (compareText(program, kSubmenuMarker) != 0) {
    launchItem(mainWindow, levels.selection, program, rest);
    return;
  }
  if (levels.level + 1 >= kLevels) {
    report(mainWindow, IDS_TOO_DEEP, nullptr, kStyleDefault);
    return;
  }
  // A block name too long for its slot is never looked for cut: the cut name could equal
  // some other line of the file. The message names the cut name and the level stays.
  char bracketed[kMaxSelectionText + 3];
  format(bracketed, "[%s]", levels.selection);
  char(&slot)[kMaxBlockName + 1] = levels.blocks[levels.level + 1];
  if (!copyText(slot, bracketed)) {
    report(mainWindow, IDS_NOT_FOUND, slot, kStyleDefault);
    return;
  }
  ++levels.level;
  loadBlock(mainWindow, state.list, slot);
}

void openWithMode(HWND mainWindow, uint16_t command) {
  Settings& s = settings();
  s.currentMode = command == CMD_START ? s.configuredMode : static_cast<int16_t>(command - 200);
  SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_DBLCLK),
               reinterpret_cast<LPARAM>(mainWindowState().list));
}

void goBack(HWND mainWindow) {
  MainWindowState& state = mainWindowState();
  LevelStack& levels = state.levels;
  if (levels.level > 0) --levels.level;
  const char* block = levels.blocks[levels.level];
  // The bare name: without the opening bracket and the last character.
  copyText(levels.name, block[0] != '\0' ? block + 1 : block);
  size_t length = textLength(levels.name);
  if (length > 0) levels.name[length - 1] = '\0';
  setTitle(mainWindow, levels.name);
  loadBlock(mainWindow, state.list, block);
}

}  // namespace zarvo
