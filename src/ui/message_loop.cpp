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

bool waitForInput(const MainWindowState& state, DWORD timeoutMs) {
  HANDLE watch = static_cast<HANDLE>(state.menuWatch);
  const DWORD handles = watch != nullptr ? 1 : 0;
  // MWMO_INPUTAVAILABLE: a message already queued ends the wait too, not only a new one.
  const DWORD woken =
      MsgWaitForMultipleObjectsEx(handles, &watch, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  // A watch that fails is told as a change too: the window then finds it broken and stops it.
  if (handles == 1 && (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED)) {
    SendMessageA(state.window, kMsgMenuFolderChanged, 0, 0);
    return true;
  }
  return woken == WAIT_OBJECT_0 + handles;
}

int runMessageLoop(const MainWindowState& state, HACCEL accelerators) {
  MSG message = {};
  for (;;) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
      routeMessage(message, state, accelerators);
    }
    // Also woken when the menu file's folder changes, which the window is told.
    waitForInput(state, INFINITE);
  }
}

}  // namespace zarvo
