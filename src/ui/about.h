// The About box, reached from the system menu.
#pragma once
#include <windows.h>

namespace zarvo {

INT_PTR CALLBACK ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wordParam, LPARAM longParam);

// Runs "AboutBox" modally, owned by `owner`.
void runAboutBox(HWND owner);

}  // namespace zarvo
