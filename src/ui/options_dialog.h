// The modal Options dialog "OptBox" (CMD_OPTIONS): the launch mode and the two minimize
// settings, kept in the settings record and written to WIN.INI on OK.
#pragma once
#include <windows.h>

#include <cstdint>

#include "settings/settings.h"

namespace zarvo {

// What the dialog changes: its owner's settings record and pending launch mode.
struct OptionsTarget {
  Settings& settings;
  int16_t& pendingMode;
};

// Registers the system's control classes the dialog uses (its hotkey control); done by
// runOptionsDialog, and by whoever runs the template otherwise.
void registerDialogControls();

// Runs the dialog modally, owned by `owner`.
void runOptionsDialog(HINSTANCE instance, HWND owner, OptionsTarget target);

// The dialog procedure; WM_INITDIALOG's parameter is the OptionsTarget.
INT_PTR CALLBACK optionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zarvo
