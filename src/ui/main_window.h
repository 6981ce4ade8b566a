// The main window: a list box over the whole client area showing the current menu block.
// Its state is one MainWindowState, owned by whoever creates the window (WinMain, or a
// test) and reached through the window (GWLP_USERDATA) by its procedure.
#pragma once
#include <windows.h>

#include <cstdint>

#include "launch/sequence.h"
#include "menufile/limits.h"
#include "menufile/reader.h"
#include "platform/window.h"
#include "settings/settings.h"
#include "ui/help_window.h"

namespace zarvo {

constexpr const char* kMainClassName = "Zarvo";

// Which block the list shows, and the texts built while opening an item.
struct LevelStack {
  int16_t level = 0;  // 0 is the top block
  // Bracketed names, "[Zarvo]" in slot 0. A name that does not fit is refused.
  char blocks[kLevels][kBlockNameSize] = {};
  // The text of the item being opened. A longer item text is refused.
  char selection[kSelectionSize] = {};
  int16_t selectedIndex = 0;
  // A block name without its brackets, for the title on Back: a slot always fits.
  char name[kBlockNameSize] = {};
  // "Zarvo" and a word of at most 33 characters; a longer word is cut (it is only shown).
  char title[kTitleSize] = {};
};

struct MainWindowState {
  HINSTANCE instance = nullptr;
  const char* commandLine = "";  // the creation parameter; not otherwise used
  HWND window = nullptr;
  HWND list = nullptr;      // IDC_LIST
  UINT dpi = 96;            // the DPI the window is drawn at; WM_DPICHANGED changes it
  HFONT listFont = nullptr; // the UI font, bold, for `dpi`; the window owns it
  int frameHeight = 0;      // SM_CYFRAME at `dpi`
  int scrollBarWidth = 0;   // SM_CXVSCROLL at `dpi`
  bool firstSize = false;   // until the first size that does not fit; it loads the list
  bool snapping = false;    // inside the move that snaps the height to whole rows
  bool shownAtRedrawOff = false;  // whether the window was visible when redraw was switched off
  HMENU systemMenu = nullptr;

  MenuFile menu;                      // located once, at creation
  Settings settings;                  // read once, at creation
  // The show command of the next run: set by CMD_START and its minimized and maximized
  // forms and by Options OK; kept across a submenu or a failed lookup, reset after a run.
  int16_t pendingMode = kShowNormal;
  int16_t lastItemIndex = -1;         // of the block last loaded; -1 for none
  InitialDirectory initialDirectory;  // where every launch returns to
  LevelStack levels;
  HelpWindow help;
};

// Registers the class "Zarvo". false when registration fails.
bool registerMainClass(HINSTANCE instance);

// Creates the main window at a quarter of the screen from the top left, half the screen in
// size, with `state` as its state (which must outlive it) and `commandLine` recorded there.
// The window is not shown yet. Null on failure, also when its list box cannot be made.
HWND createMainWindow(HINSTANCE instance, LPSTR commandLine, MainWindowState& state);

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zarvo
