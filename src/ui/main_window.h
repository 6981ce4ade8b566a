// The main window: a list box over the whole client area showing the current menu block.
// Its state is one MainWindowState, owned by whoever creates the window (WinMain, or a
// test) and reached through the window (GWLP_USERDATA) by its procedure.
#pragma once
#include <windows.h>

#include <cstdint>

#include "navigation/levels.h"
#include "platform/files.h"
#include "platform/watch.h"
#include "ui/find_line.h"
#include "ui/help_window.h"
#include "ui/row_icons.h"

namespace zarvo {

constexpr const char* kMainClassName = "Zarvo";

// The window's state: the navigation's (menu file, settings, pending mode, last item index,
// initial directory, level stack; navigation/levels.h) and the window's own.
struct MainWindowState : Navigation {
  HINSTANCE instance = nullptr;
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
  HelpWindow help;
  RowIcons icons;           // the icons before the rows, and the worker that finds them
  FindLine find;            // the find line, made when a find first begins
  // The hotkey (settings.hotkey) as registered for this window; none when another
  // program, or another Zarvo, holds it.
  Hotkey heldHotkey;
  // Following the menu file (ui/menu_watch.h).
  FolderWatch menuWatch = kNoWatch; // its folder, watched once the window shows
  FileStamp menuStamp;              // the file as it was last read or seen; zeros: not there
  bool findFollowed = false;        // a find in progress was run again on the latest change
  bool followPending = false;       // a change seen, waiting for the burst to end
  DWORD followSince = 0;            // when the first change of the burst was seen
  // A title waiting for its timer (ui/navigation.h, kTitleTimer); empty: none.
  char titleSoon[kTitleSize] = {};
};

// Posted by the message loop when the watched folder changed (ui/menu_watch.h).
constexpr UINT kMsgMenuFolderChanged = WM_APP + 1;

// Registers the class "Zarvo". false when registration fails.
bool registerMainClass(HINSTANCE instance);

// Creates the main window at a quarter of the screen from the top left, half the screen in
// size, with `state` as its state (which must outlive it). The window is not shown yet.
// Null on failure, also when its list box cannot be made.
HWND createMainWindow(HINSTANCE instance, MainWindowState& state);

// Asks again for the icons of every row the list shows, at the window's DPI (or for none
// when the settings say so), and has the rows drawn again.
void requestRowIcons(MainWindowState& state);

// Places the list (below the find line during a find) over a client area of `width` x
// `height`, without snapping the window's height.
void fitListToClient(MainWindowState& state, int width, int height);

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zarvo
