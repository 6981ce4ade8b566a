// The Options dialog and the help window: the Win32 front end of the settings.
#pragma once
#include <windows.h>

namespace zarvo {

// The modal Options dialog "OptBox" (command 10).
INT_PTR CALLBACK OPTDLGPROC(HWND dialog, UINT message, WPARAM wordParam, LPARAM longParam);

// The modeless help window "HelpBox" (command 12), owned by `owner`: opens it, or brings
// the one already open to the front.
void openHelpWindow(HWND owner);

// The open help window, or null when none is open.
HWND helpWindow();

INT_PTR CALLBACK HELPDLGPROC(HWND dialog, UINT message, WPARAM wordParam, LPARAM longParam);

}  // namespace zarvo
