// The main window's side of moving between menu blocks (navigation/levels.h): its list and
// its title.
#pragma once
#include <cstdint>

#include "ui/main_window.h"

namespace zarvo {

// Titles the window "Zarvo <name>", or "Zarvo Programs" when `name` is "Zarvo".
void setTitle(MainWindowState& state, const char* name);

// A title shown soon (NavigationView::showTitleSoon) waits this long on this timer of the
// window's: under Wine a program's first steps after its start take about 10 ms, and a
// title shown meanwhile slows them by about 1 ms; 50 ms is far too short to be seen. A title
// shown now in the meantime takes its place.
constexpr UINT_PTR kTitleTimer = 2;
constexpr UINT kTitleSoonMs = 50;
void onTitleTimer(MainWindowState& state);

// The navigation's steps on this window's list and title.
bool loadLevel(MainWindowState& state);
// During a find, the selected result is opened as if walked to.
void openSelected(MainWindowState& state);
ShownItem showItemAt(MainWindowState& state, const std::vector<std::string>& blocks, int16_t index,
                     const char* text);
void goBack(MainWindowState& state);
bool followMenuFile(MainWindowState& state);

// CMD_START opens in the configured mode, CMD_START_MINIMIZED minimized,
// CMD_START_MAXIMIZED maximized, CMD_START_ELEVATED in the configured mode with every
// program run as administrator.
void openWithMode(MainWindowState& state, uint16_t command);

}  // namespace zarvo
