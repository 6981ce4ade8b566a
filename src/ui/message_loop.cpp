#include "ui/message_loop.h"

namespace zarvo {

void routeMessage(MSG& message, MainWindowState& state, HACCEL accelerators) {
  // Keys meant for the help window go to it, so the accelerators do not act on them.
  HWND help = state.help.window;
  if (help != nullptr && IsDialogMessageA(help, &message)) return;
  // The find line's own keys come before the accelerators (Backspace edits its text).
  if (routeFindKey(state, message)) return;
  if (accelerators != nullptr && TranslateAcceleratorA(state.window, accelerators, &message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  // The characters a key makes in the list or the find line are taken as UTF-16, whole:
  // one typed in the list may begin a find instead of the list's jump to an item.
  if (message.message != WM_KEYDOWN || message.hwnd == nullptr) return;
  if (message.hwnd != state.list && message.hwnd != state.find.edit) return;
  MSG typed;
  while (PeekMessageW(&typed, message.hwnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    if (typed.hwnd == state.list && typedInList(state, static_cast<wchar_t>(typed.wParam))) continue;
    DispatchMessageW(&typed);
  }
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

int runMessageLoop(MainWindowState& state, HACCEL accelerators) {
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
