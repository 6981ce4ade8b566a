// The real main window: placement and the whole-row sizing rule, the one-time load, Edit,
// closing, the About box and a second instance of the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs_win32.h"
#include "close_program.h"
#include "main_window_fixture.h"
#include "recorder_log.h"
#include "resource.h"

namespace zarvo::ui_test {
namespace {

struct Geometry {
  RECT window, client, list, listClient;
  int rowHeight;
};

Geometry geometry(HWND window, HWND list) {
  Geometry g;
  GetWindowRect(window, &g.window);
  GetClientRect(window, &g.client);
  GetWindowRect(list, &g.list);
  GetClientRect(list, &g.listClient);
  g.rowHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  return g;
}

// The list covers the client area's width and its whole height, in whole rows. (Its scroll
// bar shows only when the items overflow, so the width is the list's window width.)
void expectWholeRows(HWND window, HWND list, const char* when) {
  Geometry g = geometry(window, list);
  ASSERT_GT(g.rowHeight, 0);
  EXPECT_EQ(g.listClient.bottom, g.client.bottom) << when;
  EXPECT_EQ(g.listClient.bottom % g.rowHeight, 0) << when << ": a partial row shows";
  EXPECT_EQ(g.list.right - g.list.left, g.client.right) << when;
}

TEST_F(MainWindowTest, OpensAtAQuarterOfTheScreenAndSnapsToWholeRows) {
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 640) << "the Wine tier runs on a 640x350 screen";
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 350);
  useDirectory("mw-open");
  create();  // first run: the default menu file is created
  EXPECT_TRUE(fixture::exists(menuPath));

  Geometry g = geometry(window, list);
  EXPECT_EQ(g.window.left, 160);
  EXPECT_EQ(g.window.top, 87);
  EXPECT_EQ(g.window.right - g.window.left, 320);
  int height = g.window.bottom - g.window.top;
  // The list may take one more row than the client area holds, by up to the frame's height.
  EXPECT_LE(height, 175 + GetSystemMetrics(SM_CYFRAME));
  EXPECT_GT(height, 175 - g.rowHeight - GetSystemMetrics(SM_CYFRAME));
  expectWholeRows(window, list, "first size");

  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(windowText(window), "Zarvo Programs");
  EXPECT_EQ(listItems(list), defaultTopItems());
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(GetWindowLongPtrA(list, GWLP_ID), IDC_LIST);
  EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & LBS_SORT, 0) << "items stay in file order";
}

TEST_F(MainWindowTest, MenuBarAndSystemMenuCarryTheCommands) {
  useDirectory("mw-menus");
  create();
  HMENU bar = GetMenu(window);
  ASSERT_NE(bar, nullptr);
  struct Item {
    const char* text;
    UINT id;
  } expected[] = {{"&Start", CMD_START}, {"&Back", CMD_BACK}, {"&Edit", CMD_EDIT},
                  {"&Options", CMD_OPTIONS}, {"F1 &Help", CMD_HELP}};
  ASSERT_EQ(GetMenuItemCount(bar), 5);
  for (int i = 0; i < 5; ++i) {
    char text[64] = {};
    GetMenuStringA(bar, i, text, sizeof text, MF_BYPOSITION);
    std::string shown = text;
    if (!shown.empty() && shown[0] == '\b') shown.erase(0, 1);
    EXPECT_EQ(shown, expected[i].text) << "item " << i;
    EXPECT_EQ(GetMenuItemID(bar, i), expected[i].id) << expected[i].text;
    EXPECT_EQ(GetSubMenu(bar, i), nullptr) << "plain commands, no drop-downs";
  }
  MENUITEMINFOA help = {};
  help.cbSize = sizeof help;
  help.fMask = MIIM_FTYPE;
  GetMenuItemInfoA(bar, 4, TRUE, &help);
  EXPECT_TRUE(help.fType & MFT_RIGHTJUSTIFY) << "Help sits at the right end of the bar";

  HMENU system = GetSystemMenu(window, FALSE);
  int count = GetMenuItemCount(system);
  ASSERT_GE(count, 2);
  EXPECT_EQ(GetMenuItemID(system, count - 1), static_cast<UINT>(CMD_ABOUT));
  char about[64] = {};
  GetMenuStringA(system, count - 1, about, sizeof about, MF_BYPOSITION);
  EXPECT_STREQ(about, "A&bout Zarvo...");
  MENUITEMINFOA separator = {};
  separator.cbSize = sizeof separator;
  separator.fMask = MIIM_FTYPE;
  GetMenuItemInfoA(system, count - 2, TRUE, &separator);
  EXPECT_TRUE(separator.fType & MFT_SEPARATOR);
}

TEST_F(MainWindowTest, MaximizingKeepsItsSizeAndRestoringSnapsAgain) {
  useDirectory("mw-resize");
  create();
  RECT start;
  GetWindowRect(window, &start);

  // An ordinary resize by the border snaps.
  MoveWindow(window, start.left, start.top, 300, 207, TRUE);
  pump();
  expectWholeRows(window, list, "after a resize");
  RECT resized;
  GetWindowRect(window, &resized);
  EXPECT_LE(resized.bottom - resized.top, 207);
  EXPECT_EQ(resized.right - resized.left, 300) << "the width is kept";

  // Maximized: the window keeps the size the system gave it, the list fills its width.
  ShowWindow(window, SW_MAXIMIZE);
  pump();
  ASSERT_TRUE(IsZoomed(window));
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT maximized, client, listRect;
  GetWindowRect(window, &maximized);
  GetClientRect(window, &client);
  GetWindowRect(list, &listRect);
  EXPECT_GE(maximized.bottom, work.bottom) << "a maximized window was shortened";
  EXPECT_EQ(listRect.right - listRect.left, client.right);

  // Restoring to a height that is not whole rows snaps it.
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + 213;
  placement.showCmd = SW_SHOWMAXIMIZED;
  SetWindowPlacement(window, &placement);
  ShowWindow(window, SW_RESTORE);
  pump();
  ASSERT_FALSE(IsZoomed(window));
  expectWholeRows(window, list, "after restoring");
  RECT restored;
  GetWindowRect(window, &restored);
  EXPECT_LE(restored.bottom - restored.top, 213 + GetSystemMetrics(SM_CYFRAME));
}

TEST_F(MainWindowTest, TheListIsLoadedOnceAndBackOnTheTopReloadsTheEditedFile) {
  useDirectory("mw-once");
  fixture::writeFile(menuPath, "[Zarvo]\r\nFirst=a.exe\r\nSecond=b.exe\r\n");
  create();
  EXPECT_EQ(listItems(list), (std::vector<std::string>{"First", "Second"}));
  int boxes = fixture::boxesShown();

  fixture::writeFile(menuPath, "[Zarvo]\r\nEdited=c.exe\r\n");
  RECT r;
  GetWindowRect(window, &r);
  MoveWindow(window, r.left, r.top, 280, 230, TRUE);
  ShowWindow(window, SW_MAXIMIZE);
  ShowWindow(window, SW_RESTORE);
  pump();
  EXPECT_EQ(listItems(list), (std::vector<std::string>{"First", "Second"})) << "reloaded on a resize";

  command(CMD_BACK);
  EXPECT_EQ(listItems(list), std::vector<std::string>{"Edited"});
  EXPECT_EQ(windowText(window), "Zarvo Programs");
  EXPECT_EQ(state.levels.level, 0);
  EXPECT_EQ(fixture::boxesShown(), boxes);
}

// The settings are read at creation, and the pending mode starts as the configured one.
TEST_F(MainWindowTest, CreationReadsTheSettingsAndThePendingModeStartsAsConfigured) {
  useDirectory("mw-settings");
  fixture::writeFile(menuPath, "[Zarvo]\r\nA=a.exe\r\n");
  setProfile("StartApps", "3");
  setProfile("Minimize Zarvo", "1");
  setProfile("Minimize Secondary", "0");
  create();
  EXPECT_EQ(state.settings.configuredMode, kShowMaximized);
  EXPECT_EQ(state.settings.minimizeSelf, 1);
  EXPECT_EQ(state.settings.minimizeSecondary, 0);
  EXPECT_EQ(state.pendingMode, kShowMaximized);
}

// Refuses to create every list box of this thread while installed.
HHOOK listBoxVeto = nullptr;
LRESULT CALLBACK vetoListBoxes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    char name[32] = {};
    GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
    if (lstrcmpiA(name, "listbox") == 0) return 1;
  }
  return CallNextHookEx(listBoxVeto, code, wParam, lParam);
}

// Without its list box the window cannot be used: creation fails as any failure to open the
// window does, and a menu file made on the way stays, complete.
TEST_F(MainWindowTest, AListBoxThatCannotBeMadeFailsTheCreation) {
  useDirectory("mw-nolist");
  listBoxVeto = SetWindowsHookExA(WH_CBT, vetoListBoxes, nullptr, GetCurrentThreadId());
  ASSERT_NE(listBoxVeto, nullptr);
  registerMainClass(GetModuleHandleA(nullptr));  // a class left from an earlier test is fine
  fixture::answerNextBox(IDYES);  // the first-run question
  HWND created = createMainWindow(GetModuleHandleA(nullptr), state);
  UnhookWindowsHookEx(listBoxVeto);
  EXPECT_EQ(created, nullptr);
  EXPECT_EQ(state.list, nullptr);
  EXPECT_EQ(fixture::readFile(menuPath), fixture::textResource("INITEXT"))
      << "the menu file created before the list box stays whole";
}

TEST_F(MainWindowTest, AFailedFirstLoadIsToldOnceAndNotRetriedOnResizing) {
  useDirectory("mw-noblock");
  fixture::writeFile(menuPath, "[Other]\r\nA=a.exe\r\n");
  int before = fixture::boxesShown();
  create();
  ASSERT_EQ(fixture::boxesShown(), before + 1);
  EXPECT_EQ(fixture::lastBox().text, "Could not find information on [Zarvo] in configuration file.");
  EXPECT_TRUE(listItems(list).empty());
  EXPECT_FALSE(state.firstSize);

  RECT r;
  GetWindowRect(window, &r);
  MoveWindow(window, r.left, r.top, 250, 240, TRUE);
  pump();
  EXPECT_EQ(fixture::boxesShown(), before + 1) << "the load was retried";
}

// Windows sends the first size from inside CreateWindow, before the window is shown.
TEST_F(MainWindowTest, AFirstSizeWhileHiddenLeavesTheWindowToBeShown) {
  useDirectory("mw-hidden");
  fixture::writeFile(menuPath, "[Zarvo]\r\nA=a.exe\r\n");
  create(IDYES, false);
  RECT client;
  GetClientRect(window, &client);
  SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  ASSERT_EQ(listItems(list), std::vector<std::string>{"A"});
  EXPECT_FALSE(IsWindowVisible(window)) << "loading the list marked the hidden window visible";
  EXPECT_EQ(ShowWindow(window, SW_SHOWNORMAL), 0);
  EXPECT_TRUE(IsWindowVisible(window));
}

class EditCommand : public MainWindowTest {
 protected:
  void SetUp() override { notepad = folderOfThisExe() + "notepad.exe"; }
  void TearDown() override {
    DeleteFileA(notepad.c_str());
    MainWindowTest::TearDown();
  }
  // A notepad.exe beside the program, which the system's own search would start first:
  // Edit must start the system's Notepad instead.
  void installNotepad() {
    std::string recorder = folderOfThisExe() + "recorder.exe";
    ASSERT_TRUE(CopyFileA(recorder.c_str(), notepad.c_str(), FALSE));
  }
  // The system's Notepad shows `file` (its title names the file it opened); it is closed,
  // and the planted copy never ran.
  void expectNotepadOpens(const std::string& file) {
    HWND shown = waitForWindowTitled((file + " - Notepad").c_str());
    EXPECT_NE(shown, nullptr) << "Notepad did not open " << file;
    if (shown != nullptr) fixture::closeProgramOf(shown);
    Sleep(200);
    EXPECT_TRUE(recorder::read(log).empty()) << "the notepad.exe beside the program ran";
  }
  std::string notepad;
};

TEST_F(EditCommand, OpensTheRecordedPathInNotepadQuotedWhenItHasSpaces) {
  installNotepad();
  struct Row {
    const char* folder;
    const char* file;
    bool quoted;
  } rows[] = {{"mw-edit", "zarvo.ini", false}, {"mw-edit two words", "my menu.ini", true}};
  for (const Row& row : rows) {
    useDirectory(row.folder);
    menuPath = dir + "\\" + row.file;
    setProfile("Config File", menuPath.c_str());
    fixture::writeFile(menuPath, "[Zarvo]\r\nA=a.exe\r\n");
    create();
    std::string recorded = state.menu.record.path;
    ASSERT_EQ(_stricmp(recorded.c_str(), menuPath.c_str()), 0) << recorded;

    char cwd[MAX_PATH];
    GetCurrentDirectoryA(sizeof cwd, cwd);
    command(CMD_EDIT);
    // A path with spaces reaches it quoted, or it would open some other file.
    expectNotepadOpens(row.file);
    char after[MAX_PATH];
    GetCurrentDirectoryA(sizeof after, after);
    EXPECT_STREQ(after, cwd) << "Edit changed the current directory";
    DestroyWindow(window);
    pump();
  }
}

// Started in a folder as long as today's installs make them (150 characters and more):
// the menu file is found there, and Edit opens it whole.
TEST_F(EditCommand, OpensAMenuFileInAFolderOfTodaysLength) {
  installNotepad();
  useDirectory("mw-edit-long\\" + std::string(60, 'f') + "\\" + std::string(60, 'g'));
  fixture::writeFile(menuPath, "[Zarvo]\r\nA=a.exe\r\n");
  ASSERT_GE(menuPath.size(), 150u);
  setProfile("Config File", "zarvo.ini");  // a bare name, found in the folder Zarvo starts in
  ASSERT_TRUE(SetCurrentDirectoryA(dir.c_str()));
  create();
  EXPECT_EQ(std::string(state.menu.record.path), menuPath);
  EXPECT_EQ(listItems(list), std::vector<std::string>{"A"}) << "the menu file was read";
  command(CMD_EDIT);
  expectNotepadOpens("zarvo.ini");
}

// A network path is full as written: message 1 names it whole.
TEST_F(EditCommand, ANetworkPathIsNamedWhole) {
  installNotepad();
  useDirectory("mw-network");
  const std::string network = "\\\\zarvo-no-such-server\\share\\zarvo.ini";
  setProfile("Config File", network.c_str());
  create(IDNO);
  EXPECT_EQ(std::string(state.menu.record.path), network);
  EXPECT_EQ(fixture::lastBox().text, "Cannot open configuration file " + network);
}

// A value too long for the record is never used cut: no file is made, the list stays empty,
// and Edit opens nothing. Every message names the value shortened, ending in "...".
TEST_F(EditCommand, AConfigFileTooLongToUseCreatesNothingAndEditOpensNothing) {
  installNotepad();
  useDirectory("mw-name-too-long");
  const std::string value = dir + "\\" + std::string(300 - dir.size() - 5, 'm') + ".ini";
  ASSERT_EQ(value.size(), 300u);
  setProfile("Config File", value.c_str());
  const std::string shortened = value.substr(0, 60) + "...";

  const int before = fixture::boxesShown();
  create(IDYES, false);  // were it asked to create the file, the answer would be Yes
  ASSERT_EQ(fixture::boxesShown(), before + 1);
  EXPECT_EQ(fixture::lastBox().text, "The menu file name in WIN.INI is too long: " + shortened);
  EXPECT_TRUE(fixture::lastBox().exclamationIcon);
  ShowWindow(window, SW_SHOWNORMAL);
  pump();
  ASSERT_EQ(fixture::boxesShown(), before + 2);
  EXPECT_EQ(fixture::lastBox().text, "Cannot open configuration file " + shortened);
  EXPECT_TRUE(listItems(list).empty());

  command(CMD_EDIT);
  ASSERT_EQ(fixture::boxesShown(), before + 3);
  EXPECT_EQ(fixture::lastBox().text, "The menu file name in WIN.INI is too long: " + shortened);
  Sleep(300);
  EXPECT_TRUE(recorder::read(log).empty()) << "Notepad was started";

  // Every name a cut could give lies in the test's folder, and nothing was made there.
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((dir + "\\*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::vector<std::string> names;
  do {
    if (std::string(found.cFileName) != "." && std::string(found.cFileName) != "..")
      names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  EXPECT_TRUE(names.empty()) << names.front();
}

TEST_F(MainWindowTest, ClosingDestroysTheWindowAndEndsTheLoopWithZero) {
  useDirectory("mw-close");
  create();
  EXPECT_EQ(SendMessageA(window, WM_QUERYENDSESSION, 0, 0), 1);
  EXPECT_TRUE(IsWindow(window));
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  pump();
  EXPECT_TRUE(quitSeen);
  EXPECT_EQ(quitCode, 0);
}

TEST_F(MainWindowTest, FocusGoesToTheList) {
  useDirectory("mw-focus");
  create();
  SetFocus(nullptr);
  SetFocus(window);
  EXPECT_EQ(GetFocus(), list);
}

// Drives the modal About box from a timer while DialogBox runs its own loop.
struct AboutProbe {
  HWND owner = nullptr;
  HWND box = nullptr;
  int step = 0;
  bool captionOrSystemMenu = true;
  std::vector<std::string> texts;
  bool aliveAfterCancel = false;
  bool aliveAfterEscape = false;
  bool forced = false;
  HHOOK hook = nullptr;
};
AboutProbe probe;

// Called before the fixture's own hook; takes the About box out of the chain.
LRESULT CALLBACK aboutHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE) {
    HWND activated = reinterpret_cast<HWND>(wp);
    if (fixture::dialogKind(activated) == fixture::DialogKind::Other &&
        GetWindow(activated, GW_OWNER) == probe.owner) {
      probe.box = activated;
      return 0;
    }
  }
  return CallNextHookEx(probe.hook, code, wp, lp);
}

BOOL CALLBACK collectText(HWND child, LPARAM) {
  char text[128];
  if (GetWindowTextA(child, text, sizeof text) > 0) probe.texts.emplace_back(text);
  return TRUE;
}

void CALLBACK aboutStep(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = probe.box;
  if (box == nullptr || !IsWindow(box)) return;
  switch (probe.step++) {
    case 0: {
      LONG style = GetWindowLongA(box, GWL_STYLE);
      probe.captionOrSystemMenu = (style & WS_CAPTION) == WS_CAPTION || (style & WS_SYSMENU);
      EnumChildWindows(box, collectText, 0);
      SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      break;
    }
    case 1:
      probe.aliveAfterCancel = IsWindowVisible(box) != FALSE;
      PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
      break;
    case 2:
      probe.aliveAfterEscape = IsWindowVisible(box) != FALSE;
      PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);  // "Ok" is the default button
      break;
    default:
      // Enter did not close it: end it so the test fails instead of hanging.
      probe.forced = true;
      EndDialog(box, 0);
      break;
  }
}

TEST_F(MainWindowTest, AboutBoxFromTheSystemMenuClosesOnlyOnOk) {
  useDirectory("mw-about");
  create();
  probe = AboutProbe{};
  probe.owner = window;
  probe.hook = SetWindowsHookExA(WH_CBT, aboutHook, nullptr, GetCurrentThreadId());
  UINT_PTR timer = SetTimer(nullptr, 0, 50, aboutStep);
  SendMessageA(window, WM_SYSCOMMAND, CMD_ABOUT, 0);
  KillTimer(nullptr, timer);
  UnhookWindowsHookEx(probe.hook);

  ASSERT_NE(probe.box, nullptr) << "no About box";
  EXPECT_FALSE(IsWindow(probe.box));
  EXPECT_FALSE(probe.captionOrSystemMenu);
  EXPECT_TRUE(probe.aliveAfterCancel) << "IDCANCEL closed the box";
  EXPECT_TRUE(probe.aliveAfterEscape) << "Esc closed the box";
  EXPECT_FALSE(probe.forced) << "Enter did not close the box";
  ASSERT_FALSE(probe.texts.empty());
  EXPECT_EQ(probe.texts[0], "Zarvo");
  EXPECT_NE(std::find(probe.texts.begin(), probe.texts.end(), "Ok"), probe.texts.end());
  EXPECT_TRUE(IsWindow(window)) << "the system command went on to close the window";
}

// Finds the top-level "Zarvo" window of process `pid`.
struct Search {
  DWORD pid;
  HWND found;
};
BOOL CALLBACK findZarvo(HWND window, LPARAM lp) {
  auto* search = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char cls[32];
  GetClassNameA(window, cls, sizeof cls);
  if (pid == search->pid && lstrcmpA(cls, "Zarvo") == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

TEST_F(MainWindowTest, ASecondInstanceRunsBesideTheFirstWithItsOwnList) {
  useDirectory("mw-second");
  fixture::writeFile(menuPath, "[Zarvo]\r\nOne=a.exe\r\nTwo=b.exe\r\nThree=c.exe\r\n");
  create();

  std::string exe = folderOfThisExe() + "..\\..\\src\\ui\\zarvo.exe";
  ASSERT_TRUE(fixture::exists(exe)) << exe;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::string commandLine = "\"" + exe + "\"";
  ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process));
  WaitForInputIdle(process.hProcess, 10000);
  Search search{process.dwProcessId, nullptr};
  for (int i = 0; i < 200 && search.found == nullptr; ++i) {
    EnumWindows(findZarvo, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Sleep(25);
  }
  ASSERT_NE(search.found, nullptr) << "the second instance opened no window";
  EXPECT_NE(search.found, window);
  HWND otherList = GetDlgItem(search.found, IDC_LIST);
  ASSERT_NE(otherList, nullptr);
  EXPECT_NE(otherList, list);
  EXPECT_EQ(SendMessageA(otherList, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(windowText(search.found), "Zarvo Programs");

  SendMessageA(search.found, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  DWORD exitCode = 99;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(listItems(list), (std::vector<std::string>{"One", "Two", "Three"}));
}

}  // namespace
}  // namespace zarvo::ui_test
