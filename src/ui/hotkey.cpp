#include "ui/hotkey.h"

#include "platform/listbox.h"
#include "report/report.h"
#include "resource.h"

namespace zarvo {

bool takeHotkey(MainWindowState& state) {
  const Hotkey wanted = state.settings.hotkey;
  if (state.hotkeyId != 0 && state.heldHotkey == wanted) return true;
  dropHotkey(state);
  if (!usable(wanted)) return true;
  // The ids alternate so that the old registration could stay until the new one holds.
  const int id = state.hotkeyId == 1 ? 2 : 1;
  if (!RegisterHotKey(state.window, id, wanted.modifiers, wanted.key)) return false;
  state.hotkeyId = id;
  state.heldHotkey = wanted;
  return true;
}

void dropHotkey(MainWindowState& state) {
  if (state.hotkeyId != 0 && state.window != nullptr) UnregisterHotKey(state.window, state.hotkeyId);
  state.hotkeyId = 0;
  state.heldHotkey = {};
}

void hotkeyAfterOptions(MainWindowState& state, Hotkey before) {
  const bool changed = !(state.settings.hotkey == before);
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
  if (listSelection(state.list) == kNoSelection && listCount(state.list) > 0) listSelect(state.list, 0);
}

}  // namespace zarvo
