// Moving between menu blocks: opening the selected item, going back, the title.
#pragma once
#include <cstdint>

#include "ui/main_window.h"

namespace zarvo {

// Titles the window "Zarvo <name>", or "Zarvo Programs" when `name` is "Zarvo".
void setTitle(MainWindowState& state, const char* name);

// Loads the block of the current level into the list; the last item index follows a
// successful load. false after telling the user, with the list as it was.
bool loadLevel(MainWindowState& state);

// IDC_LIST: opens the selected item, for the double-click notification (LBN_DBLCLK) only.
void openSelected(MainWindowState& state, uint16_t notification);

// CMD_START opens in the configured mode, CMD_START_MINIMIZED minimized,
// CMD_START_MAXIMIZED maximized.
void openWithMode(MainWindowState& state, uint16_t command);

// CMD_BACK: back one level (not below the top) and reload that block.
void goBack(MainWindowState& state);

}  // namespace zarvo
