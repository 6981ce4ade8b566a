#include "ui/about.h"

#include "ui/main_window.h"

namespace zarvo {

INT_PTR CALLBACK ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wordParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;  // the system sets the focus
    case WM_COMMAND:
      // Only "Ok" (or Enter, its default button) closes the box; Esc sends 2 and is ignored.
      if (LOWORD(wordParam) == IDOK) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void runAboutBox(HWND owner) {
  DialogBoxA(mainWindowState().instance, "AboutBox", owner, ABOUTDLGPROC);
}

}  // namespace zarvo
