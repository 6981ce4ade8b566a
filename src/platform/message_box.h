// Message boxes and the default beep.
#pragma once
#include <cstdint>

#include "platform/handles.h"

namespace zarvo {

// Message box style bits and answers (the system's own values).
constexpr uint16_t kMbOk = 0x0000;
constexpr uint16_t kMbYesNo = 0x0004;
constexpr uint16_t kMbIconHand = 0x0010;
constexpr uint16_t kMbIconExclamation = 0x0030;
constexpr int kIdOk = 1;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// Shows a modal message box owned by `owner` and returns the button pressed.
int showMessageBox(WindowHandle owner, const char* text, const char* caption, uint16_t style);

// The system's default beep.
void defaultBeep();

}  // namespace zarvo
