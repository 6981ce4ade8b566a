// Programs that did not start: why, and telling the user in one message.
#pragma once
#include <cstdint>

#include "platform/handles.h"

namespace zarvo {

// Why a program did not start: the system's error code (0 and up), or one of these.
constexpr int kNotStartedFolder = -1;   // the name is a folder
// What the system was to open, and why it did not:
constexpr int kNotStartedNoSuchFile = -3;  // the document, shortcut or folder is not there
constexpr int kNotStartedNoRunAs = -4;     // its kind has no program to open it elevated

// The reason for a launch of `program` that failed with `errorCode`, asked at once, in
// the directory the launch was made from: a name that is a folder is told as one, whatever
// the system answered for it (Windows says access denied, Wine not found).
int whyNotStarted(const char* program, int errorCode);

// The message table text (IDS_WHY_…) of a reason.
uint16_t reasonText(int reason);

// The reason of a shellOpen of `file` that failed with `errorCode`: the system's code, but
// a file or folder that is not there is told as kNotStartedNoSuchFile.
int whyNotOpened(int errorCode);

struct NotStarted {
  const char* program;  // valid until told
  int reason;           // from whyNotStarted or whyNotOpened, or a kNotStarted... above
  // What the reason's text names: the file's ending for kErrorNoAssociation (null: it has
  // none), the system's own words for any other error code (null: none, the code is told).
  const char* detail = nullptr;
};

// Tells the user, in one IDS_CANNOT_START owned by `owner`, of each program with its reason
// in plain words, a line each. Lines that do not fit the message give way to a last line
// "and N more" (IDS_AND_MORE): no name is ever cut. Nothing for a count of 0.
void tellNotStarted(WindowHandle owner, const NotStarted* programs, int count);

}  // namespace zarvo
