// The Options dialog under Wine, run modally as the Options command runs it: a CBT hook
// sees the dialog come up and posts the clicks a user would make, ending with OK or Cancel.
// The profile is the test prefix's real WIN.INI.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dialogs_win32.h"
#include "fixture.h"
#include "resource.h"
#include "settings/settings.h"
#include "ui/options_dialog.h"

namespace zarvo {
namespace {

// Checks that the Options dialog and the three places its choices live stay in step: the settings
// record, the pending mode and the [Zarvo] section of WIN.INI. A test normally sets the starting
// state with startWith, which also empties that section, then drives the dialog through runOptions
// and compares the globals, the profile and the file with what it expects. The record, the pending
// mode and the last run are shared by the tests, so each test has to set its own values first. The
// last test instead creates the dialog modeless and measures its controls.
constexpr const char* kWinIni = "C:\\windows\\win.ini";

// What the dialog edits, as the main window's state holds it: the settings record and the
// pending mode.
struct Values {
  int16_t minimizeSelf, minimizeSecondary, configuredMode, pendingMode;
  // A row that gives only four numbers has icons on; {1, 0, 2, 2, 0} turns them off.
  int16_t showIcons = 1;
};
Settings settings;
int16_t pendingMode = kShowNormal;

fixture::OptionsDriven run;  // the last runOptions

// Runs "OptBox" modally, clicking `clicks` (control ids, the last OK or Cancel); returns the
// dialog's result.
INT_PTR runOptions(const std::vector<int>& clicks) {
  // The tests look for the dialog's edits in these two globals once it has ended.
  OptionsTarget target{settings, pendingMode};
  INT_PTR result = 0;
  run = fixture::driveOptions(clicks, [&] {
    // The template holds an msctls_hotkey32 control, and a dialog is not created while the class
    // of one of its controls is unregistered, so this has to come first.
    registerDialogControls();
    result = DialogBoxParamA(GetModuleHandleA(nullptr), "OptBox", nullptr, optionsDialogProc,
                             reinterpret_cast<LPARAM>(&target));
  });
  // Some tests ignore the result, so a dialog that never came up is reported here for all of them.
  EXPECT_TRUE(run.seen) << "the dialog came up";
  return result;
}

std::string profileText(const char* key) {
  char value[32];
  // The default text tells a key that is absent from one that is present but empty. Values are cut
  // to 31 characters by the buffer.
  GetProfileStringA("Zarvo", key, "(missing)", value, sizeof value);
  return value;
}

// The [Zarvo] section of the file itself, as its lines.
std::vector<std::string> sectionInFile() {
  // Reads the bytes instead of asking the profile calls, so the order of the keys shows as well as
  // their values. Without a [Zarvo] header line the result is empty.
  std::string bytes = fixture::readFile(kWinIni);
  std::vector<std::string> lines;
  size_t start = bytes.find("[Zarvo]\r\n");
  if (start == std::string::npos) return lines;
  // The header and its line end are 7 + 2 = 9 characters.
  start += 9;
  // The section ends at a line that starts with '[' or at the end of the file.
  while (start < bytes.size() && bytes[start] != '[') {
    size_t end = bytes.find("\r\n", start);
    // A last line without a line end is still taken; start then lands past the end and the loop
    // stops.
    if (end == std::string::npos) end = bytes.size();
    // Blank lines, such as the one before the next section, are left out.
    if (end > start) lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void startWith(Values values) {
  // A null key deletes the whole section, so a key found afterwards was written since this call.
  WriteProfileStringA("Zarvo", nullptr, nullptr);  // an empty section
  // The empty braces leave the record's fourth member at its default; the tests that read the
  // section after OK expect it as "Hotkey=".
  settings = Settings{values.minimizeSelf, values.minimizeSecondary, values.configuredMode, {}, values.showIcons};
  pendingMode = values.pendingMode;
}

// OK writes the keys even when nothing was changed, and sets the pending mode to the configured
// one. In the last row the modes start as 3 configured and 2 pending, and both end as 3.
TEST(OptionsDialog, OkWritesTheKeysAndSetsTheModeAtOnce) {
  struct Row {
    const char* what;
    Values before;
    std::vector<int> clicks;
    Values after;
  } rows[] = {
      {"Popup", {0, 1, kShowMaximized, kShowMinimized}, {IDC_OPT_POPUP, IDOK}, {0, 1, 1, 1}},
      {"Minimized", {0, 1, 1, 1}, {IDC_OPT_MINIMIZED, IDOK}, {0, 1, 2, 2}},
      {"Maximized, both boxes flipped", {0, 1, 1, kShowMinimizedNoActivate},
       {IDC_OPT_MAXIMIZED, IDC_OPT_MINIMIZE_SELF, IDC_OPT_MINIMIZE_SECONDARY, IDOK}, {1, 0, 3, 3}},
      {"icons off", {0, 1, 1, 1, 1}, {IDC_OPT_SHOW_ICONS, IDOK}, {0, 1, 1, 1, 0}},
      {"icons on", {0, 1, 1, 1, 0}, {IDC_OPT_SHOW_ICONS, IDOK}, {0, 1, 1, 1, 1}},
      // A minimized run left pending (Shift+Enter on a submenu) is dropped by a plain OK.
      {"no change", {1, 0, kShowMaximized, kShowMinimized}, {IDOK}, {1, 0, 3, 3}},
  };
  for (const Row& row : rows) {
    startWith(row.before);
    // DialogBoxParamA gives -1 when the dialog cannot be created, so 0 also rules that out.
    EXPECT_EQ(runOptions(row.clicks), 0) << row.what;
    EXPECT_EQ(settings.minimizeSelf, row.after.minimizeSelf) << row.what;
    EXPECT_EQ(settings.minimizeSecondary, row.after.minimizeSecondary) << row.what;
    EXPECT_EQ(settings.configuredMode, row.after.configuredMode) << row.what;
    EXPECT_EQ(pendingMode, row.after.pendingMode) << row.what;
    EXPECT_EQ(settings.showIcons, row.after.showIcons) << row.what;

    EXPECT_EQ(profileText("Minimize Zarvo"), std::to_string(row.after.minimizeSelf)) << row.what;
    EXPECT_EQ(profileText("Minimize Secondary"), std::to_string(row.after.minimizeSecondary)) << row.what;
    EXPECT_EQ(profileText("StartApps"), std::to_string(row.after.configuredMode)) << row.what;
    EXPECT_EQ(profileText("Icons"), std::to_string(row.after.showIcons)) << row.what;
    EXPECT_EQ(fixture::boxesShown(), 0) << row.what;
  }
  // And as the file holds them, in the order written.
  EXPECT_EQ(sectionInFile(),
            (std::vector<std::string>{"Minimize Zarvo=1", "Minimize Secondary=0", "StartApps=3", "Icons=1",
                                      "Hotkey="}));
}

// The radio buttons follow the configured mode, not the pending one: the third row has 3
// configured and 7 pending, and shows Maximized. A mode outside 1 to 3 leaves all three buttons
// clear.
TEST(OptionsDialog, OpensShowingTheRecord) {
  struct Row {
    Values values;
    bool popup, minimized, maximized, self, secondary, icons;
  } rows[] = {
      {{0, 1, 1, 1}, true, false, false, false, true, true},
      {{1, 0, 2, 2, 0}, false, true, false, true, false, false},
      {{1, 1, 3, 7}, false, false, true, true, true, true},
      {{0, 0, 0, 0}, false, false, false, false, false, true},  // "StartApps" outside 1-3
      {{0, 0, 10, 10}, false, false, false, false, false, true},  // 200 + 10 would be a check box
  };
  for (const Row& row : rows) {
    startWith(row.values);
    runOptions({IDCANCEL});
    // The configured mode differs in each row, so it is enough to name the row that failed.
    EXPECT_EQ(run.shown[IDC_OPT_POPUP], row.popup) << row.values.configuredMode;
    EXPECT_EQ(run.shown[IDC_OPT_MINIMIZED], row.minimized) << row.values.configuredMode;
    EXPECT_EQ(run.shown[IDC_OPT_MAXIMIZED], row.maximized) << row.values.configuredMode;
    EXPECT_EQ(run.shown[IDC_OPT_MINIMIZE_SELF], row.self) << row.values.configuredMode;
    EXPECT_EQ(run.shown[IDC_OPT_MINIMIZE_SECONDARY], row.secondary) << row.values.configuredMode;
    EXPECT_EQ(run.shown[IDC_OPT_SHOW_ICONS], row.icons) << row.values.configuredMode;
  }
}

TEST(OptionsDialog, CancelAfterClickingChangesNeitherTheRecordNorTheFile) {
  // The pending mode 7 differs from the configured 2, so a Cancel that copied one to the other
  // would show.
  startWith({0, 1, 2, 7});
  // startWith emptied the section; this gives the file a key to lose before its bytes are taken
  // for the comparison.
  WriteProfileStringA("Zarvo", "StartApps", "2");
  std::string fileBefore = fixture::readFile(kWinIni);
  runOptions({IDC_OPT_MAXIMIZED, IDC_OPT_MINIMIZE_SELF, IDC_OPT_MINIMIZE_SECONDARY, IDCANCEL});
  EXPECT_EQ(settings.minimizeSelf, 0);
  EXPECT_EQ(settings.minimizeSecondary, 1);
  EXPECT_EQ(settings.configuredMode, 2);
  EXPECT_EQ(pendingMode, 7);
  EXPECT_EQ(fixture::readFile(kWinIni), fileBefore);
}

TEST(OptionsDialog, OutOfRangeModeIsWrittenBackUnchangedWhenNoButtonIsChosen) {
  // With mode 9 no radio button is set, and the clicks below choose none, so OK has no button to
  // take a mode from and must keep the 9 it was given.
  startWith({0, 1, 9, 9});
  runOptions({IDC_OPT_MINIMIZE_SELF, IDOK});
  EXPECT_EQ(settings.configuredMode, 9);
  EXPECT_EQ(pendingMode, 9);
  EXPECT_EQ(settings.minimizeSelf, 1);
  EXPECT_EQ(profileText("StartApps"), "9");
  EXPECT_EQ(sectionInFile(),
            (std::vector<std::string>{"Minimize Zarvo=1", "Minimize Secondary=1", "StartApps=9", "Icons=1",
                                      "Hotkey="}));
}

// Under Wine run as root the read-only attribute does not stop a profile write (root may
// write a file without write permission); another program holding WIN.INI open without
// sharing it for writing does, on Wine and on Windows alike.
TEST(OptionsDialog, FailedProfileWriteIsToldWithCannotSaveAndTheRecordKeepsTheChoice) {
  startWith({0, 1, 1, 1});
  // Has to be written before the file is locked; the last check reads this 1 back to show that the
  // refused save left it alone.
  WriteProfileStringA("Zarvo", "StartApps", "1");
  // Sharing for reading only lets the test go on reading the file while writes by others are
  // refused.
  HANDLE locked = CreateFileA(kWinIni, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  ASSERT_FALSE(WriteProfileStringA("Zarvo", "Probe", "1")) << "the lock must make profile writes fail";
  std::string fileBefore = fixture::readFile(kWinIni);

  int boxesBefore = fixture::boxesShown();
  // Must be set before the dialog runs: the box comes up inside runOptions, which does not return
  // until it is answered.
  fixture::answerNextBox(IDOK);
  runOptions({IDC_OPT_MAXIMIZED, IDOK});
  CloseHandle(locked);

  EXPECT_EQ(fixture::boxesShown(), boxesBefore + 1);
  fixture::Box box = fixture::lastBox();
  EXPECT_EQ(box.caption, "Zarvo");
  EXPECT_EQ(box.text, "Cannot save settings to WIN.INI.");
  EXPECT_TRUE(box.hasOk);
  EXPECT_TRUE(box.exclamationIcon);
  // The record and the pending mode take the new choice, 3, although the file still says 1.
  EXPECT_EQ(settings.configuredMode, 3);
  EXPECT_EQ(pendingMode, 3);
  EXPECT_EQ(fixture::readFile(kWinIni), fileBefore);
  EXPECT_EQ(profileText("StartApps"), "1");
}

// The template, control by control, created modeless so it can be looked at.
TEST(OptionsDialog, TemplateHasTheTabledControls) {
  settings = Settings{0, 1, 1, {}};
  pendingMode = kShowNormal;
  HWND owner = CreateWindowA("STATIC", "owner", WS_OVERLAPPEDWINDOW, 40, 30, 300, 200, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  OptionsTarget target{settings, pendingMode};
  registerDialogControls();
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), "OptBox", owner, optionsDialogProc,
                                   reinterpret_cast<LPARAM>(&target));
  ASSERT_NE(dialog, nullptr);

  LONG style = GetWindowLongA(dialog, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so masking with it and finding only
  // WS_DLGFRAME means the border bit is off.
  EXPECT_EQ(style & WS_CAPTION, LONG(WS_DLGFRAME)) << "a dialog frame and no caption";
  // In dialog units: position 4, 2 and size 184 by 128. MapDialogRect turns them into pixels using
  // the dialog's own font.
  RECT expected = {4, 2, 4 + 184, 2 + 128};
  MapDialogRect(dialog, &expected);
  POINT origin = {0, 0}, ownerOrigin = {0, 0};
  // A dialog template places the client area relative to the owner's client area, so both origins
  // are taken to the screen and subtracted.
  ClientToScreen(dialog, &origin);
  ClientToScreen(owner, &ownerOrigin);
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(origin.x - ownerOrigin.x, expected.left);
  EXPECT_EQ(origin.y - ownerOrigin.y, expected.top);
  EXPECT_EQ(client.right, expected.right - expected.left);
  EXPECT_EQ(client.bottom, expected.bottom - expected.top);

  struct Row {
    int id;
    const char* cls;
    LONG type;
    RECT units;  // left, top, width, height
    const char* text;
    bool group, tabStop;
  } rows[] = {
      {-1, "Button", BS_GROUPBOX, {8, 4, 118, 64}, "Start &applications as...", false, false},
      {IDC_OPT_POPUP, "Button", BS_AUTORADIOBUTTON, {14, 18, 104, 12}, "&Popup..", true, true},
      {IDC_OPT_MINIMIZED, "Button", BS_AUTORADIOBUTTON, {14, 32, 104, 12}, "Mi&nimized..", false, false},
      {IDC_OPT_MAXIMIZED, "Button", BS_AUTORADIOBUTTON, {14, 46, 104, 12}, "Ma&ximized Windows", false, false},
      {IDC_OPT_MINIMIZE_SELF, "Button", BS_AUTOCHECKBOX, {14, 68, 104, 12}, "Minimize &Zarvo", true, true},
      {IDC_OPT_MINIMIZE_SECONDARY, "Button", BS_AUTOCHECKBOX, {14, 82, 164, 12},
       "Minimize Secondary &Applications", false, true},
      {IDC_OPT_SHOW_ICONS, "Button", BS_AUTOCHECKBOX, {14, 96, 104, 12}, "Show &icons", false, true},
      {IDC_OPT_HOTKEY_LABEL, "Static", SS_LEFT, {14, 112, 34, 10}, "&Hotkey:", true, false},
      {IDC_OPT_HOTKEY, "msctls_hotkey32", 0, {50, 110, 104, 13}, nullptr, false, true},
      {IDOK, "Button", BS_DEFPUSHBUTTON, {132, 34, 38, 14}, "&Ok", false, true},
      {IDCANCEL, "Button", BS_PUSHBUTTON, {132, 54, 38, 14}, "&Cancel", false, true},
      {IDC_OPT_ICON, "Static", SS_ICON, {142, 4, 16, 26}, nullptr, true, false},
  };
  // Controls are created in template order and this walk follows it, so the rows must stand in
  // that order too.
  HWND child = GetWindow(dialog, GW_CHILD);
  for (const Row& row : rows) {
    ASSERT_NE(child, nullptr) << row.id;
    // The group box has the id -1, which the template may hold as the 16-bit 65535; the cast makes
    // both read as -1.
    EXPECT_EQ(static_cast<int>(static_cast<int16_t>(GetDlgCtrlID(child))), row.id) << "tab order";
    char cls[32], text[64];
    GetClassNameA(child, cls, sizeof cls);
    EXPECT_STREQ(cls, row.cls) << row.id;
    LONG s = GetWindowLongA(child, GWL_STYLE);
    // Static and button types use different bits of the style. The hotkey control is neither; it
    // takes the button mask and is expected to give 0.
    EXPECT_EQ(s & (row.cls[0] == 'S' ? SS_TYPEMASK : BS_TYPEMASK), row.type) << row.id;
    EXPECT_EQ((s & WS_GROUP) != 0, row.group) << row.id;
    EXPECT_EQ((s & WS_TABSTOP) != 0, row.tabStop) << row.id;
    if (row.text != nullptr) {
      GetWindowTextA(child, text, sizeof text);
      EXPECT_STREQ(text, row.text) << row.id;
    }
    // The dialog manager maps a control's position and its size each on their own.
    RECT want = row.units;
    MapDialogRect(dialog, &want);
    // The row holds a width and height, so they become edges only after the mapping: in pixels,
    // right is the mapped left plus the mapped width.
    want.right += want.left;
    want.bottom += want.top;
    RECT got;
    GetWindowRect(child, &got);
    // Two points make up the rectangle, so both corners go from screen to dialog client
    // coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&got), 2);
    EXPECT_EQ(got.left, want.left) << row.id;
    EXPECT_EQ(got.top, want.top) << row.id;
    if (row.type != SS_ICON) {  // an icon control takes the icon's size
      EXPECT_EQ(got.right, want.right) << row.id;
      EXPECT_EQ(got.bottom, want.bottom) << row.id;
    }
    child = GetWindow(child, GW_HWNDNEXT);
  }
  // The walk has used up one child per row, so a window left here is a control the table does not
  // list.
  EXPECT_EQ(child, nullptr) << "no other controls";

  HICON icon = reinterpret_cast<HICON>(SendDlgItemMessageA(dialog, IDC_OPT_ICON, STM_GETICON, 0, 0));
  EXPECT_NE(icon, nullptr) << "the icon \"Zarvo\"";
  // LoadIconA returns the same shared handle each time for one icon resource, so equal handles
  // mean the same icon.
  EXPECT_EQ(icon, LoadIconA(GetModuleHandleA(nullptr), "Zarvo"));

  // The dialog was given the address of a local target, so it must be gone before the test
  // returns.
  DestroyWindow(dialog);
  DestroyWindow(owner);
}

}  // namespace
}  // namespace zarvo
