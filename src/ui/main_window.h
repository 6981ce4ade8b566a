// The main window: a list box over the whole client area showing the current menu block.
#pragma once
#include <windows.h>

#include <cstdint>

#include "menufile/limits.h"

namespace zarvo {

constexpr const char* kMainClassName = "Zarvo";
constexpr int kLevels = 4;  // the top block and three levels of submenus

// Which block the list shows, and the texts built while opening an item.
struct LevelStack {
  int16_t level = 0;  // 0 is the top block
  // Bracketed names, "[Zarvo]" in slot 0. A name that does not fit is refused, never cut.
  char blocks[kLevels][kMaxBlockName + 1] = {};
  // The text of the item being opened. A longer item text is refused, never looked up cut.
  char selection[kMaxSelectionText + 1] = {};
  int16_t selectedIndex = 0;
  // A block name without its brackets, for the title on Back: a slot always fits.
  char name[79 + 1] = {};
  // "Zarvo" and a word; a longer title is cut (it is only shown).
  char title[39 + 1] = {};
};

// The state of this instance's main window.
struct MainWindowState {
  HINSTANCE instance = nullptr;
  HWND window = nullptr;
  HWND list = nullptr;      // control 100
  int frameHeight = 0;      // SM_CYFRAME
  int scrollBarWidth = 0;   // SM_CXVSCROLL
  bool firstSize = false;   // until the first size that does not fit; it loads the list
  bool snapping = false;    // inside the move that snaps the height to whole rows
  bool shownAtRedrawOff = false;  // whether the window was visible when redraw was switched off
  HMENU systemMenu = nullptr;
  LevelStack levels;
};

MainWindowState& mainWindowState();

// Registers the class "Zarvo". false when registration fails.
bool registerMainClass(HINSTANCE instance);

// Creates the main window at a quarter of the screen from the top left, half the screen in
// size; `commandLine` is its creation parameter. The window is not shown yet. Null on failure.
HWND createMainWindow(HINSTANCE instance, LPSTR commandLine);

LRESULT CALLBACK WNDPROC(HWND window, UINT message, WPARAM wordParam, LPARAM longParam);

// The message loop: the help window's dialog messages first, then the accelerators of the
// main window, then translation and dispatch. Returns the quit message's parameter.
int runMessageLoop(HWND mainWindow, HACCEL accelerators);

// One message of the loop above. Exposed so the loop's routing can be driven message by
// message.
void routeMessage(MSG& message, HWND mainWindow, HACCEL accelerators);

}  // namespace zarvo
