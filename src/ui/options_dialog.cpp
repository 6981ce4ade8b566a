#include "ui/options_dialog.h"

#include "report/report.h"
#include "resource.h"
#include "ui/modes.h"

namespace zarvo {

namespace {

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
  DialogBoxParamA(instance, "OptBox", owner, optionsDialogProc, reinterpret_cast<LPARAM>(&target));
}

}  // namespace zarvo
