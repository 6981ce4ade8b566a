// The message loop: the help window's dialog messages first, then the main window's
// accelerators, then translation and dispatch; between messages it waits on the menu
// file's folder as well (ui/menu_watch.h).
#pragma once
#include <windows.h>

#include "ui/main_window.h"

namespace zarvo {

// Runs until the quit message; returns its parameter (1 if the loop failed).
int runMessageLoop(MainWindowState& state, HACCEL accelerators);

// Waits up to `timeoutMs` for a message, or for a change in the menu file's folder, which
// the window is then told (kMsgMenuFolderChanged) before this returns. true when woken.
bool waitForInput(const MainWindowState& state, DWORD timeoutMs);

// One message of the loop above, so the routing can be driven message by message.
void routeMessage(MSG& message, MainWindowState& state, HACCEL accelerators);

}  // namespace zarvo
