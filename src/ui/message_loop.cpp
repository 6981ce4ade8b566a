#include "settings/dialogs.h"
#include "ui/main_window.h"

namespace zarvo {

void routeMessage(MSG& message, HWND mainWindow, HACCEL accelerators) {
  // Keys meant for the help window go to it, so the accelerators do not act on them.
  HWND help = helpWindow();
  if (help != nullptr && IsDialogMessageA(help, &message)) return;
  if (accelerators != nullptr && TranslateAcceleratorA(mainWindow, accelerators, &message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

int runMessageLoop(HWND mainWindow, HACCEL accelerators) {
  MSG message = {};
  // GetMessage returns -1 on an error: end the loop rather than spin on it.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) routeMessage(message, mainWindow, accelerators);
  return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 1;
}

}  // namespace zarvo
