// The help window "HelpBox": a modeless dialog that paints the help text resource itself,
// scrolled line by line with its own scroll bar. One at a time, create-or-activate.
#pragma once
#include <windows.h>

#include <cstdint>

#include "platform/resources.h"

namespace zarvo {

// The state of the one help window, owned by the main window's state and handed to the
// dialog as its creation parameter.
struct HelpWindow {
  HWND window = nullptr;  // the open help window; null when none is open
  TextResource text;
  int textLength = 0;     // bytes before the end mark; the resource is read-only, so no NUL is written
  int16_t lineCount = 0;  // line feeds before the end mark: the scroll range
  int16_t topLine = 0;
  UINT dpi = 96;
  HFONT font = nullptr;   // the UI font for `dpi`, made at initialization; freed on destroy
  int wheelDelta = 0;     // wheel turns not yet a whole line
  int margin = 0;
  int lineHeight = 1;
  int scrollBarWidth = 0;
  HWND scrollBar = nullptr;
  int clientHeight = 0;
};

// Opens the help window owned by `owner` (CMD_HELP), or brings the one already open to the
// front. `help.window` is its handle while it is open.
void openHelpWindow(HWND owner, HelpWindow& help);

// The dialog procedure; WM_INITDIALOG's parameter is the HelpWindow.
INT_PTR CALLBACK helpWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zarvo
