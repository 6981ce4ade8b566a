#include "ui/about.h"

namespace zarvo {

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;  // the system sets the focus
    case WM_COMMAND:
      // Only "Ok" (or Enter, its default button) closes the box; Esc sends IDCANCEL and is
      // ignored.
      if (LOWORD(wParam) == IDOK) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void runAboutBox(HINSTANCE instance, HWND owner) {
  DialogBoxA(instance, "AboutBox", owner, aboutDialogProc);
}

}  // namespace zarvo
