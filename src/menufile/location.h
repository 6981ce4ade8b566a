// Finding the menu file at start-up, and creating it on first run.
#pragma once
#include "menufile/reader.h"
#include "platform/handles.h"

namespace zarvo {

// Reads "Config File" (default "zarvo.ini", also for an empty value) into
// menu.configuredName. false for a value over 259 characters (UTF-16 units), which is never used cut:
// menu.nameTooLong is then set and menu.record.path holds the value shortened, for messages.
bool readConfiguredName(MenuFile& menu);

// Looks for menu.configuredName by the system's rules for opening a file and records the
// full path of the file found; when there is none, records the full path it was looked for
// at (where it would be created). false when no file was found.
bool findMenuFile(MenuFile& menu);

// Reads "Config File" (default "zarvo.ini") into `menu` and records there the full path of
// the file found (a network path as written); if it is missing, offers to create it with
// the default contents. A value too long for the record is refused (IDS_NAME_TOO_LONG):
// nothing is looked for or created, and the record names the value shortened. Runs once
// per program run; tells the user of every problem itself.
void locateMenuFile(WindowHandle owner, MenuFile& menu);

}  // namespace zarvo
