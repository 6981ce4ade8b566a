// The About box, reached from the system menu (CMD_ABOUT).
#pragma once
#include <windows.h>

namespace zarvo {

// Runs "AboutBox" modally, owned by `owner`.
void runAboutBox(HINSTANCE instance, HWND owner);

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zarvo
