// The show modes an item can be opened in, and the controls that stand for them: the
// start commands of the menu bar and accelerators, and the mode buttons of Options.
#pragma once
#include <cstdint>

#include "platform/window.h"
#include "resource.h"

namespace zarvo {

struct ModeControls {
  int16_t mode;      // kShow…, as the settings keep it
  uint16_t command;  // the start command that opens an item so; 0 where none does
  int button;        // the Options button that configures it
};

// CMD_START itself opens in the configured mode, whichever that is.
inline constexpr ModeControls kModeControls[] = {
    {kShowNormal, 0, IDC_OPT_POPUP},
    {kShowMinimized, CMD_START_MINIMIZED, IDC_OPT_MINIMIZED},
    {kShowMaximized, CMD_START_MAXIMIZED, IDC_OPT_MAXIMIZED},
};

// The mode a start command opens an item in, `configured` for CMD_START (and for a command
// the table does not know).
constexpr int16_t modeOfCommand(uint16_t command, int16_t configured) {
  for (const ModeControls& row : kModeControls)
    if (row.command != 0 && row.command == command) return row.mode;
  return configured;
}

}  // namespace zarvo
