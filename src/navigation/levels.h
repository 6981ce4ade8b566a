// Moving between menu blocks without a window: the level stack and its rules. Four levels,
// each with the bracketed name of its block in its slot; opening a submenu item fills the
// next slot and loads that block, and puts level and slot back when the block cannot be
// loaded; Back goes down a level (not below the top) and loads that block again. The list
// is reached through platform/listbox.h and the title is handed to the window to show.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "launch/sequence.h"
#include "menufile/limits.h"
#include "menufile/reader.h"
#include "platform/handles.h"
#include "platform/window.h"
#include "settings/settings.h"

namespace zarvo {

// Which block the list shows.
struct LevelStack {
  int16_t level = 0;  // 0 is the top block
  // Bracketed names, "[Zarvo]" in slot 0. A name that does not fit is refused.
  char blocks[kLevels][kBlockNameSize] = {};
};

// What moving between blocks works on: the window's part of it, without the window.
struct Navigation {
  MenuFile menu;                      // located once, at creation
  Settings settings;                  // read once, at creation
  // The show command of the next run: set by CMD_START and its minimized and maximized
  // forms and by Options OK; kept across a submenu or a failed lookup, reset after a run.
  int16_t pendingMode = kShowNormal;
  // Whether the next item opened runs its programs as administrator: set by
  // CMD_START_ELEVATED, and cleared by opening any item (a submenu opens as with Enter).
  Elevation pendingElevation = Elevation::None;
  int16_t lastItemIndex = -1;         // of the block last loaded; -1 for none
  InitialDirectory initialDirectory;  // where every launch returns to
  LevelStack levels;
};

// Where the navigation shows itself: the window that owns its messages, its list, and how
// the window shows a title ("Zarvo <name>").
struct NavigationView {
  WindowHandle owner = nullptr;
  ListHandle list = nullptr;
  void (*showTitle)(WindowHandle owner, const char* title) = nullptr;
  // Told after a block was loaded into the list, also when the file is followed (none:
  // nothing is told).
  void (*listLoaded)(WindowHandle owner) = nullptr;
  // The title of an item whose programs started with nothing to tell: shown a moment later,
  // out of the way of the programs' first steps, unless another title comes first (none:
  // shown at once, by showTitle).
  void (*showTitleSoon)(WindowHandle owner, const char* title) = nullptr;
};

// The title for `name`: "Zarvo <name>", or "Zarvo Programs" for "Zarvo"; a long name is
// cut to 33 characters, between characters (it is only shown).
void titleFor(char (&title)[kTitleSize], const char* name);

// Level 0 with "[Zarvo]" in its slot.
void startAtTop(LevelStack& levels);

// Loads the block of the current level into the list; the last item index follows a
// successful load. false after telling the user, with the list as it was.
bool loadLevel(Navigation& navigation, const NavigationView& view);

// Opens the selected item (the last one when none is selected): a program item is
// launched in the pending mode (and elevation), a submenu item opens its block on the next
// level.
void openSelected(Navigation& navigation, const NavigationView& view);

// Shows an item as walking to it would have: the level stack set to `blocks` (bracketed
// names from "[Zarvo]" down to the item's block), that block loaded, and the item `text`
// selected: at `index` when that row holds it, else the first row that does (the file may
// have changed). Opening it is then openSelected's. NotLoaded: the block could not be
// loaded (told), and the level stack and list are as they were; Missing: the block is
// shown without the item (told).
enum class ShownItem : uint8_t { Shown, NotLoaded, Missing };
ShownItem showItemAt(Navigation& navigation, const NavigationView& view,
                     const std::vector<std::string>& blocks, int16_t index, const char* text);

// Back one level (not below the top), titled with that block's name, and reload its block.
void goBack(Navigation& navigation, const NavigationView& view);

// The menu file changed on disk: reads the shown block again without a message, keeping
// the level and the selected item by its text (by its row when the text is gone). When
// the block no longer loads, the nearest enclosing block that does is shown, the item
// that led on from it selected; when none loads (the file is gone, or mid-save), the list
// and level stay as they are. true when the list was read again.
bool followMenuFile(Navigation& navigation, const NavigationView& view);

}  // namespace zarvo
