#include "ui/options_dialog.h"

#include <commctrl.h>

#include "report/report.h"
#include "resource.h"
#include "ui/modes.h"

namespace zarvo {

namespace {

// The hotkey control's modifier bits (HOTKEYF_*) and the hotkey's (the system's MOD_*).
struct ModifierPair {
  BYTE control;
  uint8_t hotkey;
};
constexpr ModifierPair kModifierPairs[] = {{HOTKEYF_SHIFT, kHotkeyShift},
                                           {HOTKEYF_CONTROL, kHotkeyCtrl},
                                           {HOTKEYF_ALT, kHotkeyAlt}};

WPARAM controlValueOf(Hotkey hotkey) {
  BYTE modifiers = 0;
  for (const ModifierPair& pair : kModifierPairs)
    if ((hotkey.modifiers & pair.hotkey) != 0) modifiers |= pair.control;
  return MAKEWORD(hotkey.key, modifiers);
}

Hotkey hotkeyOf(LRESULT value) {
  Hotkey hotkey;
  hotkey.key = LOBYTE(LOWORD(value));
  const BYTE modifiers = HIBYTE(LOWORD(value));
  for (const ModifierPair& pair : kModifierPairs)
    if ((modifiers & pair.control) != 0) hotkey.modifiers |= pair.hotkey;
  // What the control holds but WIN.INI cannot keep (a key of the layout's own) is none.
  return usable(hotkey) ? hotkey : Hotkey{};
}

// Backspace and Delete alone clear the control. Wine's control does so of itself; this makes
// sure of it wherever the control would take them as the key.
LRESULT CALLBACK hotkeyControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  auto original = reinterpret_cast<WNDPROC>(GetPropA(control, "ZarvoOriginal"));
  const bool modified = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0;
  if (message == WM_KEYDOWN && (wParam == VK_BACK || wParam == VK_DELETE) && !modified) {
    SendMessageA(control, HKM_SETHOTKEY, 0, 0);
    return 0;
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropA(control, "ZarvoOriginal");
  }
  return CallWindowProcA(original, control, message, wParam, lParam);
}

void setUpHotkeyControl(HWND dialog, Hotkey hotkey) {
  HWND control = GetDlgItem(dialog, IDC_OPT_HOTKEY);
  if (control == nullptr) return;
  // A letter or digit alone, or with Shift only, is typing: the control adds Ctrl+Alt.
  SendMessageA(control, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_ALT, 0));
  SendMessageA(control, HKM_SETHOTKEY, controlValueOf(hotkey), 0);
  SetPropA(control, "ZarvoOriginal", reinterpret_cast<HANDLE>(GetWindowLongPtrA(control, GWLP_WNDPROC)));
  SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hotkeyControlProc));
}

Hotkey hotkeyInDialog(HWND dialog, Hotkey before) {
  HWND control = GetDlgItem(dialog, IDC_OPT_HOTKEY);
  if (control == nullptr) return before;
  const LRESULT value = SendMessageA(control, HKM_GETHOTKEY, 0, 0);
  // The control shows a Win hotkey without its Win: left as shown, it stays as it was.
  if (static_cast<WPARAM>(LOWORD(value)) == controlValueOf(before)) return before;
  return hotkeyOf(value);
}

OptionsTarget& targetOf(HWND dialog) {
  return *reinterpret_cast<OptionsTarget*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

INT_PTR onInitDialog(HWND dialog, OptionsTarget* target) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(target));
  const Settings& s = target->settings;
  CheckDlgButton(dialog, IDC_OPT_MINIMIZE_SELF, s.minimizeSelf != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_OPT_MINIMIZE_SECONDARY,
                 s.minimizeSecondary != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_OPT_SHOW_ICONS, s.showIcons != 0 ? BST_CHECKED : BST_UNCHECKED);
  // A mode outside 1-3 (the profile is not validated) leaves every button unchecked.
  for (const ModeControls& row : kModeControls)
    CheckDlgButton(dialog, row.button, row.mode == s.configuredMode ? BST_CHECKED : BST_UNCHECKED);
  setUpHotkeyControl(dialog, s.hotkey);
  return TRUE;
}

int16_t isChecked(HWND dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
}

void onOk(HWND dialog) {
  OptionsTarget& target = targetOf(dialog);
  Settings& s = target.settings;
  s.minimizeSelf = isChecked(dialog, IDC_OPT_MINIMIZE_SELF);
  s.minimizeSecondary = isChecked(dialog, IDC_OPT_MINIMIZE_SECONDARY);
  s.showIcons = isChecked(dialog, IDC_OPT_SHOW_ICONS);
  s.hotkey = hotkeyInDialog(dialog, s.hotkey);
  // With no button checked both modes stay as they are.
  for (const ModeControls& row : kModeControls) {
    if (isChecked(dialog, row.button)) {
      s.configuredMode = row.mode;
      target.pendingMode = s.configuredMode;
    }
  }
  // The record keeps the new values for this run even when the profile refuses them.
  if (!writeSettings(s)) report(dialog, IDS_CANNOT_SAVE, nullptr, kStyleNotice);
  EndDialog(dialog, 0);
}

INT_PTR onCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK: onOk(dialog); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    default: break;
  }
  return FALSE;
}

}  // namespace

void registerDialogControls() {
  // Looked up when Options first opens, so that start-up loads nothing for it.
  using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  static const InitFn init = [] {
    HMODULE module = LoadLibraryA("comctl32.dll");
    return module == nullptr ? nullptr
                             : reinterpret_cast<InitFn>(reinterpret_cast<void (*)()>(
                                   GetProcAddress(module, "InitCommonControlsEx")));
  }();
  const INITCOMMONCONTROLSEX classes = {sizeof(INITCOMMONCONTROLSEX), ICC_HOTKEY_CLASS};
  if (init != nullptr) init(&classes);
}

INT_PTR CALLBACK optionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return onInitDialog(dialog, reinterpret_cast<OptionsTarget*>(lParam));
    case WM_COMMAND:
      return onCommand(dialog, LOWORD(wParam));
    default:
      return FALSE;
  }
}

void runOptionsDialog(HINSTANCE instance, HWND owner, OptionsTarget target) {
  registerDialogControls();
  DialogBoxParamA(instance, "OptBox", owner, optionsDialogProc, reinterpret_cast<LPARAM>(&target));
}

}  // namespace zarvo
