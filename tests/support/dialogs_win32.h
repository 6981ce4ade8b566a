// The program's dialogs as a CBT hook on the test's thread sees them come up, and the
// Options dialog driven with a user's clicks.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <vector>

namespace zarvo::fixture {

enum class DialogKind {
  None,        // not a dialog
  MessageBox,  // one of the program's message boxes: captioned "Zarvo", with a box's buttons
  Options,     // the Options dialog
  Other,       // any other dialog (the About box)
};
DialogKind dialogKind(HWND window);

struct OptionsDriven {
  bool seen = false;           // the dialog came up
  std::map<int, bool> shown;   // each option button's check state as it came up
};

// Calls `open`, which brings the Options dialog up modally; once the dialog is up, `clicks`
// (control ids, the last IDOK or IDCANCEL) are made in it, as a user would. The dialog is
// kept from the hooks installed earlier (the message box answerer would press its OK).
// `first`, when given, is called with the dialog as it came up, before the clicks.
OptionsDriven driveOptions(const std::vector<int>& clicks, const std::function<void()>& open,
                           const std::function<void(HWND)>& first = {});

}  // namespace zarvo::fixture
