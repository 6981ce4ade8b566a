// TEMPORARY: lets the main window link until the Options dialog and help viewer land.
// Replaced by options_dialog.cpp and help_viewer.cpp.
#include "settings/dialogs.h"

namespace zarvo {

INT_PTR CALLBACK OPTDLGPROC(HWND dialog, UINT message, WPARAM wordParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wordParam) == IDOK || LOWORD(wordParam) == IDCANCEL))
    EndDialog(dialog, 0);
  return FALSE;
}

void openHelpWindow(HWND) {}
HWND helpWindow() { return nullptr; }
INT_PTR CALLBACK HELPDLGPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace zarvo
