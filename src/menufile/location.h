// Finding the menu file at start-up, and creating it on first run.
#pragma once
#include "menufile/reader.h"
#include "platform/handles.h"

namespace zarvo {

// Reads "Config File" (default "zarvo.ini") into `menu` and records there the full path of
// the file found (a network path as written); if it is missing, offers to create it with
// the default contents. A value too long for the record is refused (IDS_NAME_TOO_LONG):
// nothing is looked for or created, and the record names the value shortened. Runs once
// per program run; tells the user of every problem itself.
void locateMenuFile(WindowHandle owner, MenuFile& menu);

}  // namespace zarvo
