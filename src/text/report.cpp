/*
 * Fills in a table message, or takes the argument by itself, and shows the result in a message
 * box.
 */
#include "text/report.h"

#include "messages.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "text/format.h"
#include "text/text.h"

namespace zarvo {

int report(WindowHandle owner, uint16_t messageId, const char* argument, uint16_t style) {
  if (style == 0) style = kStyleNotice;
  char result[256];
  if (messageId != 0) {
    char pattern[128];  // table texts are cut to 127 characters
    loadMessageText(messageId, pattern, sizeof pattern);
    // format cuts the result at 255 bytes, so a long argument cannot overrun the buffer.
    format(result, pattern, argument);
  } else {
    copyForDisplay(result, argument);
  }
  return showMessageBox(owner, result, MSG_CAPTION, style);
}

}  // namespace zarvo
