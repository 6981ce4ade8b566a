// The message reporter: message boxes in the program's words, captioned "Zarvo".
#pragma once
#include <cstdint>

#include "platform/handles.h"
#include "platform/message_box.h"
#include "resource.h"

namespace zarvo {

constexpr uint16_t kStyleNotice = kMbOk | kMbIconExclamation;
constexpr uint16_t kStyleAskYesNo = kMbYesNo | kMbIconHand;

// Shows message `messageId` of the table with `argument` substituted for its %s, owned by
// `owner`; a style of 0 means kStyleNotice. A messageId of 0 shows `argument`
// itself. Returns the button the user pressed.
int report(WindowHandle owner, uint16_t messageId, const char* argument, uint16_t style);

}  // namespace zarvo
