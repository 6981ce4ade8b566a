// The hotkey that calls Zarvo up from any program (settings.hotkey, set in Options).
#pragma once
#include "ui/main_window.h"

namespace zarvo {

// Registers settings.hotkey for the window, in place of the one it held. true when it is
// held now, or none is set; false when another program (or another Zarvo) holds it.
bool takeHotkey(MainWindowState& state);

// Gives the hotkey up (at the window's end).
void dropHotkey(MainWindowState& state);

// Options closed: a hotkey set there that another program holds is told, naming it;
// one that did not change is taken again quietly if this window did not hold it.
void hotkeyAfterOptions(MainWindowState& state, Hotkey before);

// WM_HOTKEY: Zarvo in front is minimized; otherwise it is restored, brought in front and
// its list given the keyboard with its selection.
void onHotkey(MainWindowState& state);

}  // namespace zarvo
