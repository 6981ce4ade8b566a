/*
 * Builds a message from the string table, or takes the caller's own text, and shows it in a
 * message box.
 */
#include "report/report.h"

#include "messages.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "text/format.h"
#include "text/text.h"

namespace zarvo {

size_t formatMessage(char* out, size_t size, uint16_t messageId, FormatArg argument) {
  char pattern[kPatternSize];
  // The pattern ends in a NUL even when the id is missing, so formatTo has a string to read.
  loadMessageText(messageId, pattern, sizeof pattern);
  return static_cast<size_t>(formatTo(out, size, pattern, argument));
}

int report(WindowHandle owner, uint16_t messageId, const char* argument, uint16_t style) {
  if (style == 0) style = kStyleNotice;
  char result[kMessageSize];
  if (messageId != 0) {
    formatMessage(result, sizeof result, messageId, argument);
  } else {
    // This text bypasses formatTo, so a %s in it is no placeholder.
    copyForDisplay(result, argument);
  }
  return showMessageBox(owner, result, MSG_CAPTION, style);
}

}  // namespace zarvo
