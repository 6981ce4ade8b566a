/*
 * Registers one system-wide hotkey and toggles the main window when it is pressed. heldHotkey
 * records what Windows has registered, settings.hotkey what is wanted, and comparing them decides
 * whether taking it again does anything. Dropping it needs the window handle, so it comes before
 * that is cleared.
 */
#include "ui/hotkey.h"

#include "platform/listbox.h"
#include "report/report.h"
#include "resource.h"

namespace zarvo {

namespace {

constexpr int kHotkeyId = 1;  // the window's one hotkey

}  // namespace

bool takeHotkey(MainWindowState& state) {
  const Hotkey wanted = state.settings.hotkey;
  if (!state.heldHotkey.none() && state.heldHotkey == wanted) return true;
  // Released first, since registering under the same id would leave the old combination active
  // too; if the new one is refused, none is held.
  dropHotkey(state);
  if (!usable(wanted)) return true;
  if (!RegisterHotKey(state.window, kHotkeyId, wanted.modifiers, wanted.key)) return false;
  state.heldHotkey = wanted;
  return true;
}

void dropHotkey(MainWindowState& state) {
  if (!state.heldHotkey.none() && state.window != nullptr) UnregisterHotKey(state.window, kHotkeyId);
  state.heldHotkey = {};
}

void hotkeyAfterOptions(MainWindowState& state, Hotkey before) {
  const bool changed = !(state.settings.hotkey == before);
  // The take stands first in the test so that it runs even when nothing changed.
  if (takeHotkey(state) || !changed) return;
  char name[kHotkeyTextSize];
  formatHotkey(name, state.settings.hotkey);
  report(state.window, IDS_HOTKEY_TAKEN, name, kStyleNotice);
}

void onHotkey(MainWindowState& state) {
  HWND window = state.window;
  HWND front = GetForegroundWindow();
  // Its dialogs and help window are Zarvo in front too.
  const bool inFront = front != nullptr && (front == window || GetAncestor(front, GA_ROOTOWNER) == window);
  if (inFront && !IsIconic(window)) {
    ShowWindow(window, SW_MINIMIZE);
    return;
  }
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  // An open dialog of Zarvo's comes forward with it and keeps the keyboard.
  HWND popup = GetLastActivePopup(window);
  SetForegroundWindow(popup);
  if (popup != window || state.list == nullptr) return;
  SetFocus(state.list);
  // An earlier selection is kept; row 0 is chosen only when there is none.
  if (listSelection(state.list) == kNoSelection && listCount(state.list) > 0) listSelect(state.list, 0);
}

}  // namespace zarvo
