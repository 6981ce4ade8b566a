#include "navigation/levels.h"

#include "platform/listbox.h"
#include "platform/string_ops.h"
#include "report/report.h"
#include "resource.h"
#include "text/format.h"
#include "text/text.h"
#include "text/utf8.h"

namespace zarvo {

namespace {

// The title for `name`, shown at once, or soon when `soon` is set and the view can.
void showTitle(const NavigationView& view, const char* name, bool soon = false) {
  const auto show = soon && view.showTitleSoon != nullptr ? view.showTitleSoon : view.showTitle;
  if (show == nullptr) return;
  char title[kTitleSize];
  titleFor(title, name);
  show(view.owner, title);
}

// The bare name of a bracketed block name, "[Menu 2]" -> "Menu 2".
void bareName(char (&name)[kBlockNameSize], const char* block) {
  copyBounded(name, block[0] != '\0' ? block + 1 : block);  // a slot always fits
  size_t length = textLength(name);
  if (length > 0) name[length - 1] = '\0';
}

// The row of the first item whose text is `text`, or -1.
int rowOf(ListHandle list, const char* text) {
  char item[kLineSize];
  const int count = listCount(list);
  for (int row = 0; row < count; ++row)
    if (listText(list, row, item, sizeof item) >= 0 && compareText(item, text) == 0) return row;
  return -1;
}

}  // namespace

void titleFor(char (&title)[kTitleSize], const char* name) {
  const char* word = compareText(name, kTopName) == 0 ? "Programs" : name;
  char shown[kMaxDisplayText * utf8::kMaxBytesPerChar + 1];
  copyCharsForDisplay(shown, word, kMaxDisplayText);
  format(title, "%s %s", kTopName, shown);
}

void startAtTop(LevelStack& levels) {
  levels.level = 0;
  format(levels.blocks[0], "[%s]", kTopName);
}

bool loadLevel(Navigation& navigation, const NavigationView& view) {
  const char* block = navigation.levels.blocks[navigation.levels.level];
  std::optional<int16_t> last = loadBlock(view.owner, view.list, navigation.menu, block);
  if (!last) return false;
  navigation.lastItemIndex = *last;
  if (view.listLoaded != nullptr) view.listLoaded(view.owner);
  return true;
}

void openSelected(Navigation& navigation, const NavigationView& view) {
  // Asked for one opening only, whatever it comes to.
  const Elevation elevation = navigation.pendingElevation;
  navigation.pendingElevation = Elevation::None;
  LevelStack& levels = navigation.levels;
  int index = listSelection(view.list);
  if (index == kNoSelection) {
    index = navigation.lastItemIndex;
    if (index >= 0) listSelect(view.list, index);
  }
  if (index < 0 || index >= listCount(view.list)) return;

  // An item text too long for the selection is never looked up: its start may be another
  // item's whole text. The title and the message show the start, as a failed lookup of it
  // would.
  char whole[kLineSize];
  listText(view.list, index, whole, sizeof whole);
  char selection[kSelectionSize];
  const bool fits = selectionFits(whole) && copyWhole(selection, whole);
  if (!fits) {
    copyCharsForDisplay(selection, whole, kMaxSelectionText);
    showTitle(view, selection);
    report(view.owner, IDS_NOT_FOUND, selection, kStyleNotice);
    return;
  }

  // The title shows the item's text before anything is told of it. A program item's
  // programs are started first: showing a title can take longer than planning the whole
  // run, and nothing in between can be seen. A run that tells nothing has its title shown
  // a moment after the start: under Wine a title shown while a program takes its first
  // steps makes them slower.
  char program[kProgramSize];
  char rest[kRestSize];
  const char* block = levels.blocks[levels.level];
  const EntryLookup lookup = lookupEntry(navigation.menu, block, selection, program, rest);
  const bool startsPrograms = lookup == EntryLookup::Found && compareText(program, kSubmenuMarker) != 0;
  if (!startsPrograms) showTitle(view, selection);
  if (lookup != EntryLookup::Found) {
    tellLookup(view.owner, navigation.menu, lookup, block, selection);
    return;
  }

  if (startsPrograms) {
    const LaunchOutcome outcome =
        launchItem(view.owner, navigation.settings, navigation.pendingMode, navigation.initialDirectory,
                   selection, program, rest, elevation, [&] { showTitle(view, selection); });
    if (!outcome.refused && outcome.failed == 0) showTitle(view, selection, true);
    // A refused item keeps the pending mode, as a failed lookup does; a run resets it.
    if (!outcome.refused) navigation.pendingMode = navigation.settings.configuredMode;
    return;
  }
  if (!opensBelow(levels.level)) {
    report(view.owner, IDS_TOO_DEEP, nullptr, kStyleNotice);
    return;
  }
  // A block name too long for its slot is never looked for: its start could equal some
  // other line of the file. The message names the start and the level stays.
  char bracketed[kSelectionSize + 2];
  format(bracketed, "[%s]", selection);
  char name[kBlockNameSize];
  if (!blockNameFits(bracketed) || !copyWhole(name, bracketed)) {
    copyCharsForDisplay(name, bracketed, kMaxBlockName);
    report(view.owner, IDS_NOT_FOUND, name, kStyleNotice);
    return;
  }
  char(&slot)[kBlockNameSize] = levels.blocks[levels.level + 1];
  char previous[kBlockNameSize];
  copyBounded(previous, slot);  // same size
  copyBounded(slot, name);      // same size
  ++levels.level;
  // A block that cannot be loaded leaves the level and its slot as they were, so that the
  // list, the level and its block agree again and the items still listed open as before.
  if (!loadLevel(navigation, view)) {
    --levels.level;
    copyBounded(slot, previous);  // same size
  }
}

ShownItem showItemAt(Navigation& navigation, const NavigationView& view,
                     const std::vector<std::string>& blocks, int16_t index, const char* text) {
  LevelStack& levels = navigation.levels;
  if (blocks.empty() || blocks.size() > static_cast<size_t>(kLevels)) return ShownItem::NotLoaded;
  const LevelStack previous = levels;
  for (size_t level = 0; level < blocks.size(); ++level) {
    if (!copyWhole(levels.blocks[level], blocks[level].c_str())) {
      levels = previous;
      return ShownItem::NotLoaded;
    }
  }
  levels.level = static_cast<int16_t>(blocks.size() - 1);
  if (!loadLevel(navigation, view)) {
    levels = previous;
    return ShownItem::NotLoaded;
  }
  auto holds = [&](int row) {
    char shown[kLineSize];
    listText(view.list, row, shown, sizeof shown);
    return compareText(shown, text) == 0;
  };
  int row = index >= 0 && index < listCount(view.list) && holds(index) ? index : -1;
  for (int i = 0; row < 0 && i < listCount(view.list); ++i)
    if (holds(i)) row = i;
  if (row < 0) {
    char shown[kSelectionSize];
    copyCharsForDisplay(shown, text, kMaxSelectionText);
    report(view.owner, IDS_NOT_FOUND, shown, kStyleNotice);
    return ShownItem::Missing;
  }
  listSelect(view.list, row);
  return ShownItem::Shown;
}

void goBack(Navigation& navigation, const NavigationView& view) {
  LevelStack& levels = navigation.levels;
  if (levels.level > 0) --levels.level;
  char name[kBlockNameSize];
  bareName(name, levels.blocks[levels.level]);
  showTitle(view, name);
  loadLevel(navigation, view);
}

bool followMenuFile(Navigation& navigation, const NavigationView& view) {
  LevelStack& levels = navigation.levels;
  const int16_t shown = levels.level;
  char selected[kLineSize] = {};
  const int selectedRow = listSelection(view.list);
  if (selectedRow != kNoSelection) listText(view.list, selectedRow, selected, sizeof selected);

  std::optional<int16_t> last;
  for (;;) {
    last = loadBlock(view.owner, view.list, navigation.menu, levels.blocks[levels.level],
                     Telling::Quiet);
    if (last || levels.level == 0) break;
    --levels.level;
  }
  if (!last) {
    levels.level = shown;  // nothing loads: the list was left as it was
    return false;
  }
  navigation.lastItemIndex = *last;

  int row;
  if (levels.level == shown) {
    row = selectedRow == kNoSelection ? 0 : rowOf(view.list, selected);
    if (row < 0) row = selectedRow < listCount(view.list) ? selectedRow : listCount(view.list) - 1;
  } else {
    // Back where the gone block was entered from, on the item that leads there.
    char name[kBlockNameSize];
    bareName(name, levels.blocks[levels.level]);
    showTitle(view, name);
    bareName(name, levels.blocks[levels.level + 1]);
    row = rowOf(view.list, name);
  }
  if (row >= 0) listSelect(view.list, row);
  if (view.listLoaded != nullptr) view.listLoaded(view.owner);
  return true;
}

}  // namespace zarvo
