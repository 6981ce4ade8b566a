#include "ui/message_loop.h"

namespace zarvo {

void routeMessage(MSG& message, const MainWindowState& state, HACCEL accelerators) {
  // Keys meant for the help window go to it, so the accelerators do not act on them.
  HWND help = state.help.window;
  if (help != nullptr && IsDialogMessageA(help, &message)) return;
  if (accelerators != nullptr && TranslateAcceleratorA(state.window, accelerators, &message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

int runMessageLoop(const MainWindowState& state, HACCEL accelerators) {
  MSG message = {};
  // GetMessage returns -1 on an error: end the loop rather than spin on it.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) routeMessage(message, state, accelerators);
  return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 1;
}

}  // namespace zarvo
