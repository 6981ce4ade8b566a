// Launching a whole item's program list.
#pragma once
#include "menufile/reader.h"
#include "platform/handles.h"

namespace zarvo {

// Records the current drive and its directory (at main-window creation), to which every
// pass of a launch run returns.
void saveInitialDirectory();

// Launches `program` and the programs of `rest` (from findEntry) in order, each with its
// argument, working directory and show mode, then applies the minimize settings and resets
// the current mode. `itemText` names the item in messages. `rest` is split in place.
void launchItem(WindowHandle mainWindow, const char* itemText, char (&program)[kProgramSize],
                char (&rest)[kRestSize]);

}  // namespace zarvo
