// The message reporter: message boxes in the program's words, captioned "Zarvo".
#pragma once
#include <cstdint>

#include "platform/handles.h"
#include "resource.h"

namespace zarvo {

constexpr uint16_t kStyleDefault = 0;  // OK button, exclamation icon
constexpr uint16_t kStyleAskYesNo = 20; // Yes and No buttons, stop icon

// Shows message `messageId` of the table with `argument` substituted for its %s, owned by
// `owner`; style 0 means OK with the exclamation icon. A messageId of 0 shows `argument`
// itself. Returns the button the user pressed.
int report(WindowHandle owner, uint16_t messageId, const char* argument, uint16_t style);

}  // namespace zarvo
