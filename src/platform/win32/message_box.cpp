/*
 * Shows message boxes and beeps; style and answer pass through unconverted, so the build stops if
 * the constants asserted here differ from the system's.
 */
#include "platform/message_box.h"

#include <windows.h>

namespace zarvo {

static_assert(kMbOk == MB_OK && kMbYesNo == MB_YESNO && kMbIconHand == MB_ICONHAND &&
              kMbIconExclamation == MB_ICONEXCLAMATION);
static_assert(kIdOk == IDOK && kIdYes == IDYES && kIdNo == IDNO);

int showMessageBox(WindowHandle owner, const char* text, const char* caption, uint16_t style) {
  return MessageBoxA(static_cast<HWND>(owner), text, caption, style);
}

void defaultBeep() { MessageBeep(0); }

}  // namespace zarvo
