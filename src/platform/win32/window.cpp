/*
 * Passes focus and show requests straight to Win32, taking a WindowHandle as an HWND.
 */
#include "platform/window.h"

#include <windows.h>

namespace zarvo {

WindowHandle focusedWindow() { return GetFocus(); }

void giveFocus(WindowHandle window) { SetFocus(static_cast<HWND>(window)); }

void showWindowAs(WindowHandle window, int showCommand) {
  ShowWindow(static_cast<HWND>(window), showCommand);
}

}  // namespace zarvo
