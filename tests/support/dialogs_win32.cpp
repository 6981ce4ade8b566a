/*
 * Tells the program's dialogs apart by window class, controls and caption, and drives the Options
 * dialog from a thread-local CBT hook. driveOptions installs the hook and calls `open`; the hook
 * records the buttons and queues the clicks when the dialog is activated, and the result is
 * returned once `open` does.
 */
#include "dialogs_win32.h"

#include "resource.h"

namespace zarvo::fixture {

namespace {

constexpr int kOptionButtons[] = {IDC_OPT_POPUP, IDC_OPT_MINIMIZED, IDC_OPT_MAXIMIZED,
                                  IDC_OPT_MINIMIZE_SELF, IDC_OPT_MINIMIZE_SECONDARY, IDC_OPT_SHOW_ICONS};

bool captioned(HWND window, const char* caption) {
  char text[16] = {};
  GetWindowTextA(window, text, sizeof text);
  return lstrcmpA(text, caption) == 0;
}

struct Driver {
  std::vector<int> clicks;
  std::function<void(HWND)> first;
  OptionsDriven driven;
  HHOOK hook = nullptr;
};
// A hook procedure is given no pointer of its caller's, so the run is reached through this.
Driver* driver = nullptr;  // while driveOptions runs

LRESULT CALLBACK optionsHook(int code, WPARAM wp, LPARAM lp) {
  HWND window = reinterpret_cast<HWND>(wp);
  if (code == HCBT_ACTIVATE && dialogKind(window) == DialogKind::Options) {
    if (!driver->driven.seen) {
      // Set before anything else, so that a later activation neither records nor clicks again.
      driver->driven.seen = true;
      for (int id : kOptionButtons)
        driver->driven.shown[id] = IsDlgButtonChecked(window, id) == BST_CHECKED;
      if (driver->first) driver->first(window);
      // Posted, not sent: the clicks wait in the queue until the dialog's own message loop takes
      // them, in the order given.
      for (int id : driver->clicks) PostMessageA(GetDlgItem(window, id), BM_CLICK, 0, 0);
    }
    // Not passed on, not even when it is active again after a message box.
    return 0;
  }
  return CallNextHookEx(driver->hook, code, wp, lp);
}

}  // namespace

DialogKind dialogKind(HWND window) {
  char cls[32];
  if (window == nullptr || GetClassNameA(window, cls, sizeof cls) == 0 || lstrcmpA(cls, "#32770") != 0)
    return DialogKind::None;
  if (GetDlgItem(window, IDC_OPT_MINIMIZE_SECONDARY) != nullptr) return DialogKind::Options;
  // The About box and the Options dialog have no caption.
  if (captioned(window, "Zarvo") &&
      (GetDlgItem(window, IDOK) || GetDlgItem(window, IDYES) || GetDlgItem(window, IDNO)))
    return DialogKind::MessageBox;
  return DialogKind::Other;
}

OptionsDriven driveOptions(const std::vector<int>& clicks, const std::function<void()>& open,
                           const std::function<void(HWND)>& first) {
  Driver run;
  run.clicks = clicks;
  run.first = first;
  driver = &run;
  run.hook = SetWindowsHookExA(WH_CBT, optionsHook, nullptr, GetCurrentThreadId());
  open();
  // The hook goes before `driver` is cleared, since optionsHook dereferences it.
  UnhookWindowsHookEx(run.hook);
  driver = nullptr;
  return run.driven;
}

}  // namespace zarvo::fixture
