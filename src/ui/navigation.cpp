#include "ui/navigation.h"

#include "launch/sequence.h"
#include "menufile/reader.h"
#include "platform/listbox.h"
#include "platform/string_ops.h"
#include "platform/window.h"
#include "report/report.h"
#include "resource.h"
#include "text/format.h"
#include "text/text.h"

namespace zarvo {

void setTitle(MainWindowState& state, const char* name) {
  LevelStack& levels = state.levels;
  const char* word = compareText(name, kTopName) == 0 ? "Programs" : name;
  // A long item text is cut to 33 characters in the title, between characters: it is only
  // shown.
  char shown[kMaxDisplayText * utf8::kMaxBytesPerChar + 1];
  copyCharsForDisplay(shown, word, kMaxDisplayText);
  format(levels.title, "%s %s", kTopName, shown);
  SetWindowTextA(state.window, levels.title);
}

bool loadLevel(MainWindowState& state) {
  const char* block = state.levels.blocks[state.levels.level];
  std::optional<int16_t> last = loadBlock(state.window, state.list, state.menu, block);
  if (last) state.lastItemIndex = *last;
  return last.has_value();
}

void openSelected(MainWindowState& state, uint16_t notification) {
  if (notification != LBN_DBLCLK) return;
  LevelStack& levels = state.levels;
  int index = listSelection(state.list);
  if (index == kNoSelection) {
    index = state.lastItemIndex;
    if (index >= 0) listSelect(state.list, index);
  }
  if (index < 0 || index >= listCount(state.list)) return;
  levels.selectedIndex = static_cast<int16_t>(index);

  // An item text too long for the selection is never looked up: its start may be another
  // item's whole text. The title and the message show the start, as a failed lookup of it
  // would.
  char whole[kLineSize];
  listText(state.list, index, whole, sizeof whole);
  const bool fits = selectionFits(whole) && copyWhole(levels.selection, whole);
  if (!fits) copyCharsForDisplay(levels.selection, whole, kMaxSelectionText);
  setTitle(state, levels.selection);
  if (!fits) {
    report(state.window, IDS_NOT_FOUND, levels.selection, kStyleNotice);
    return;
  }

  char program[kProgramSize];
  char rest[kRestSize];
  if (!findEntry(state.window, state.menu, levels.blocks[levels.level], levels.selection, program,
                 rest))
    return;

  if (compareText(program, kSubmenuMarker) != 0) {
    const LaunchOutcome outcome =
        launchItem(state.window, state.settings, state.pendingMode, state.initialDirectory,
                   levels.selection, program, rest);
    // A refused item keeps the pending mode, as a failed lookup does; a run resets it.
    if (!outcome.refused) state.pendingMode = state.settings.configuredMode;
    return;
  }
  if (levels.level + 1 >= kLevels) {
    report(state.window, IDS_TOO_DEEP, nullptr, kStyleNotice);
    return;
  }
  // A block name too long for its slot is never looked for: its start could equal some
  // other line of the file. The message names the start and the level stays.
  char bracketed[kSelectionSize + 2];
  format(bracketed, "[%s]", levels.selection);
  char name[kBlockNameSize];
  if (!blockNameFits(bracketed) || !copyWhole(name, bracketed)) {
    copyCharsForDisplay(name, bracketed, kMaxBlockName);
    report(state.window, IDS_NOT_FOUND, name, kStyleNotice);
    return;
  }
  char(&slot)[kBlockNameSize] = levels.blocks[levels.level + 1];
  char previous[kBlockNameSize];
  copyBounded(previous, slot);  // same size
  copyBounded(slot, name);      // same size
  ++levels.level;
  // A block that cannot be loaded leaves the level and its slot as they were, so that the
  // list, the level and its block agree again and the items still listed open as before.
  if (!loadLevel(state)) {
    --levels.level;
    copyBounded(slot, previous);  // same size
  }
}

void openWithMode(MainWindowState& state, uint16_t command) {
  state.pendingMode = command == CMD_START ? state.settings.configuredMode
                                           : static_cast<int16_t>(command - CMD_START + kShowNormal);
  openSelected(state, LBN_DBLCLK);
}

void goBack(MainWindowState& state) {
  LevelStack& levels = state.levels;
  if (levels.level > 0) --levels.level;
  const char* block = levels.blocks[levels.level];
  // The bare name: without the opening bracket and the last character.
  copyBounded(levels.name, block[0] != '\0' ? block + 1 : block);  // a slot always fits
  size_t length = textLength(levels.name);
  if (length > 0) levels.name[length - 1] = '\0';
  setTitle(state, levels.name);
  loadLevel(state);
}

}  // namespace zarvo
