// Launching a whole item's program list.
#pragma once
#include <cstdint>

#include "menufile/reader.h"
#include "platform/handles.h"
#include "settings/settings.h"

namespace zarvo {

// The documented record holds 129 characters; a longer current directory (possible on
// today's systems) is kept whole, since a cut one would restore some other directory.
constexpr int kInitialDirectorySize = 260;

// The drive and directory every pass of a launch run returns to.
struct InitialDirectory {
  int drive = 0;  // A = 1; 0 for none recorded
  char directory[kInitialDirectorySize] = {};
};

// The current drive and its directory, recorded at main-window creation.
InitialDirectory saveInitialDirectory();

// Launches `program` and the programs of `rest` (from findEntry) in order, each with its
// argument, working directory and show mode, then applies the minimize settings. `mode`
// is the run's show command (1, 2, 3, or 7): a run that begins minimized launches without
// activation and gives the focus back afterwards. `itemText` names the item in messages.
// `rest` is split in place.
void launchItem(WindowHandle mainWindow, const Settings& settings, int16_t mode,
                const InitialDirectory& initial, const char* itemText,
                char (&program)[kProgramSize], char (&rest)[kRestSize]);

}  // namespace zarvo
