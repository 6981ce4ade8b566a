// The message reporter: message boxes in the program's words, captioned "Zarvo".
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/handles.h"
#include "platform/message_box.h"
#include "text/format.h"

namespace zarvo {

constexpr uint16_t kStyleNotice = kMbOk | kMbIconExclamation;
constexpr uint16_t kStyleAskYesNo = kMbYesNo | kMbIconHand;

// The reporter's buffers: a message as shown, and a table text before it is formatted
// (table texts are cut to kPatternSize - 1 characters).
constexpr size_t kMessageSize = 256;
constexpr size_t kPatternSize = 128;

// Loads message `messageId` of the table and formats it with `argument` into `out` (at most
// size - 1 characters and a NUL); returns the length of the formatted text.
size_t formatMessage(char* out, size_t size, uint16_t messageId, FormatArg argument);

// Shows message `messageId` of the table with `argument` substituted for its %s, owned by
// `owner`; a style of 0 means kStyleNotice. A messageId of 0 shows `argument`
// itself. Returns the button the user pressed.
int report(WindowHandle owner, uint16_t messageId, const char* argument, uint16_t style);

}  // namespace zarvo
