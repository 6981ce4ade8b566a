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

int runMessageLoop(MainWindowState& state, HACCEL accelerators) {
  MSG message = {};
  // GetMessage returns -1 on an error: end the loop rather than spin on it.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) routeMessage(message, state, accelerators);
  return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 1;
}

}  // namespace zarvo
