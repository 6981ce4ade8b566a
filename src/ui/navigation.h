// Moving between menu blocks: opening the selected item, going back, the title.
#pragma once
#include <windows.h>

#include <cstdint>

namespace zarvo {

// Titles the window "Zarvo <name>", or "Zarvo Programs" when `name` is "Zarvo".
void setTitle(HWND mainWindow, const char* name);

// Command 100: opens the selected item, for the double-click notification (2) only.
void openSelected(HWND mainWindow, uint16_t notification);

// Commands 201-203: 201 opens in the configured mode, 202 minimized, 203 maximized.
void openWithMode(HWND mainWindow, uint16_t command);

// Command 8: back one level (not below the top) and reload that block.
void goBack(HWND mainWindow);

}  // namespace zarvo
