#include "platform/message_box.h"

#include <windows.h>

namespace zarvo {

int showMessageBox(WindowHandle owner, const char* text, const char* caption, uint16_t style) {
  return MessageBoxA(static_cast<HWND>(owner), text, caption, style);
}

void defaultBeep() { MessageBeep(0); }

}  // namespace zarvo
