// The icons drawn before the rows of the main window's list. Which icon a row shows is the
// plan's answer (launch/row_icon.h); finding it and loading it run on the worker
// (platform/worker.h), the results come back to the window's thread, which keeps every icon
// loaded, by kind, size and path, as long as the window lives and only ever draws what it
// has: the list shows its text at once and the window never waits for an icon.
#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "navigation/levels.h"
#include "platform/icons.h"
#include "platform/worker.h"

namespace zarvo {

// Posted by the worker when results wait; the window then calls collectRowIcons.
// (WM_APP + 1 is the main window's kMsgMenuFolderChanged.)
constexpr UINT kIconsArrived = WM_APP + 2;

struct RowIcons {
  WorkerHandle worker = nullptr;
  unsigned generation = 0;  // counts the lists asked for: an answer about an older one is dropped
  int size = 0;             // the icons' size in pixels: the small-icon size at the window's DPI
  std::vector<std::string> rowKeys;  // each row's icon, a key of `loaded`; "" for none (yet)
  std::map<std::string, std::shared_ptr<IconImageTag>> loaded;  // null: that icon has no picture
  std::map<std::string, bool> asked;  // keys the worker is loading
};

// Starts the worker for `window`. Without one, rows are drawn without icons.
void startRowIcons(RowIcons& icons, HWND window);
// Frees every icon and lets the worker go (a lookup still running is abandoned).
void stopRowIcons(RowIcons& icons);

// The item a row shows: the block it is listed in (bracketed, as the level stack holds it)
// and its text as the block has it. A find's rows are items of other blocks, their menus
// appended to the text, so each row says its own.
struct RowItem {
  std::string block;
  std::string item;
};

// Asks for the icons of the rows `list` holds, row i being `rows[i]` of the navigation's menu
// file, `size` pixels square; the answers before are dropped. With `show` false no icon is
// asked for and the rows draw without.
void requestRowIcons(RowIcons& icons, HWND list, const Navigation& navigation, const std::vector<RowItem>& rows,
                     int size, bool show);

// Takes what the worker found, and has the rows it concerns drawn again.
void collectRowIcons(RowIcons& icons);

// Row `row`'s icon as far as it has arrived; null for none.
HICON rowIconImage(const RowIcons& icons, int row);

}  // namespace zarvo
