// The message loop: the help window's dialog messages first, then the main window's
// accelerators, then translation and dispatch.
#pragma once
#include <windows.h>

#include "ui/main_window.h"

namespace zarvo {

// Runs until the quit message; returns its parameter (1 if the loop failed).
int runMessageLoop(MainWindowState& state, HACCEL accelerators);

// One message of the loop above, so the routing can be driven message by message.
void routeMessage(MSG& message, MainWindowState& state, HACCEL accelerators);

}  // namespace zarvo
