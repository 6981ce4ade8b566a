/*
 * Turns the error codes of failed launches into reasons, reasons into message texts, and a group
 * of failures into one report. whyNotStarted and whyNotOpened settle the reason at the failure,
 * and tellNotStarted words it through reasonText. It first measures what the message's fixed text
 * leaves free, then adds a line a program while that line and a closing "more" line both fit.
 */
#include "launch/not_started.h"

#include <initializer_list>

#include "platform/dos.h"
#include "platform/shell.h"
#include "report/report.h"
#include "resource.h"
#include "text/format.h"
#include "text/hidden.h"
#include "text/text.h"

namespace zarvo {

namespace {

bool oneOf(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// Appends `text` to `list` at `used`; the caller has made sure that it fits.
void append(char* list, size_t size, size_t& used, const char* text) {
  copyBounded(list + used, size - used, text);
  // Measures what was copied, so `used` stays on the list's closing NUL.
  used += textLength(list + used);
}

}  // namespace

int whyNotStarted(const char* program, int errorCode) {
  return isDirectoryAttributes(fileAttributes(program)) ? kNotStartedFolder : errorCode;
}

int whyNotOpened(int errorCode) {
  // Left as they are, as whyNotStarted leaves them for a program, these codes would get
  // IDS_WHY_NOT_FOUND from reasonText; the reason of its own gives a missing document its own
  // text.
  return oneOf(errorCode, {kErrorFileNotFound, kErrorPathNotFound, kErrorInvalidDrive, kErrorBadNetPath,
                           kErrorBadNetName})
             ? kNotStartedNoSuchFile
             : errorCode;
}

uint16_t reasonText(int reason) {
  if (reason == kNotStartedNoSuchFile) return IDS_WHY_NO_SUCH_FILE;
  if (reason == kNotStartedNoRunAs) return IDS_WHY_NO_RUNAS;
  if (reason == kErrorNoAssociation) return IDS_WHY_NO_ASSOCIATION;
  if (reason == kNotStartedFolder) return IDS_WHY_FOLDER;
  if (oneOf(reason, {kErrorFileNotFound, kErrorPathNotFound, kErrorInvalidDrive, kErrorBadNetPath,
                     kErrorBadNetName, kErrorInvalidName, kErrorBadPathName}))
    return IDS_WHY_NOT_FOUND;
  if (reason == kErrorAccessDenied) return IDS_WHY_ACCESS_DENIED;
  if (oneOf(reason, {kErrorBadFormat, kErrorInvalidExeSignature, kErrorBadExeFormat,
                     kErrorExeMachineTypeMismatch}))
    return IDS_WHY_NOT_A_PROGRAM;
  if (oneOf(reason, {kErrorNotEnoughMemory, kErrorOutOfMemory})) return IDS_WHY_NO_MEMORY;
  if (oneOf(reason, {kErrorSharingViolation, kErrorLockViolation})) return IDS_WHY_IN_USE;
  // tellNotStarted also takes this answer as the sign that the system's own words, when given, may
  // replace the text.
  return IDS_WHY_OTHER;
}

void tellNotStarted(WindowHandle owner, const NotStarted* programs, int count) {
  if (count <= 0) return;
  // The list may take what the message leaves of the reporter's result.
  char probe[kMessageSize];
  const size_t fixed = formatMessage(probe, sizeof probe, IDS_CANNOT_START, "");
  // Compared before subtracting: the sizes are unsigned, and a fixed text that fills the buffer
  // would wrap round to a huge room.
  const size_t room = fixed < kMessageSize - 1 ? kMessageSize - 1 - fixed : 0;

  char list[kMessageSize] = {};
  size_t used = 0;
  for (int i = 0; i < count; ++i) {
    // The name as written, its hidden characters shown as what they are; a name that does
    // not fit even alone is told among the "more".
    char program[kMessageSize];
    const bool whole = escapeHidden(program, programs[i].program);
    char reason[kPatternSize];
    const int why = programs[i].reason;
    const char* detail = programs[i].detail;
    if (why == kErrorNoAssociation && detail == nullptr)
      formatMessage(reason, sizeof reason, IDS_WHY_NO_ASSOCIATION_BARE, "");
    else if (detail != nullptr && detail[0] != '\0' && reasonText(why) == IDS_WHY_OTHER)
      formatMessage(reason, sizeof reason, IDS_WHY_REFUSED, detail);
    else if (why == kErrorNoAssociation)
      formatMessage(reason, sizeof reason, IDS_WHY_NO_ASSOCIATION, detail);
    else
      formatMessage(reason, sizeof reason, reasonText(why), static_cast<uint32_t>(why));
    // The second line "A.EXE: " with a reason of 10 takes 1 + 5 + 2 + 10 = 18. A name not whole
    // counts as kMessageSize, which is over any room, so it ends the list.
    const size_t lineLength =
        whole ? (i > 0 ? 1 : 0) + textLength(program) + 2 + textLength(reason) : kMessageSize;
    // Room is kept for the "and N more" line that would follow this one.
    char more[kPatternSize] = {};
    if (i + 1 < count)
      formatMessage(more, sizeof more, IDS_AND_MORE, static_cast<int16_t>(count - i - 1));
    const size_t moreLength = more[0] != '\0' ? 1 + textLength(more) : 0;
    if (used + lineLength + moreLength > room) {
      // This program is left out too, hence count - i. Of 5 programs, stopping at i = 3 tells of 2
      // more, the very line reserved at i = 2, so it fits with its newline. At i = 0 nothing was
      // reserved, so the length is checked again.
      formatMessage(more, sizeof more, IDS_AND_MORE, static_cast<int16_t>(count - i));
      if (used > 0) append(list, sizeof list, used, "\n");
      if (used + textLength(more) <= room) append(list, sizeof list, used, more);
      break;
    }
    // Fits: checked just above.
    used += static_cast<size_t>(formatTo(list + used, sizeof list - used, "%s%s: %s",
                                         i > 0 ? "\n" : "", program, reason));
  }
  report(owner, IDS_CANNOT_START, list, kStyleNotice);
}

}  // namespace zarvo
