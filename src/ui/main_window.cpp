#include "ui/main_window.h"

#include <cstring>

#include "launch/launch.h"
#include "launch/sequence.h"
#include "menufile/location.h"
#include "menufile/reader.h"
#include "resource.h"
#include "settings/dialogs.h"
#include "settings/settings.h"
#include "text/format.h"
#include "text/report.h"
#include "text/text.h"
#include "ui/about.h"
#include "ui/navigation.h"

namespace zarvo {

namespace {

constexpr const char* kNotepad = "notepad.exe";

// The main window switches its redrawing off while it is set up and on again once the list
// is loaded. Switching redraw on marks a window visible, so a window that was still hidden
// is left hidden: its first ShowWindow must really show it.
void setRedraw(MainWindowState& state, bool on) {
  if (!on) {
    state.shownAtRedrawOff = IsWindowVisible(state.window) != FALSE;
    SendMessageA(state.window, WM_SETREDRAW, FALSE, 0);
  } else if (state.shownAtRedrawOff) {
    SendMessageA(state.window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(state.window, nullptr, TRUE);
  }
}

void extendSystemMenu(MainWindowState& state) {
  state.systemMenu = GetSystemMenu(state.window, FALSE);
  AppendMenuA(state.systemMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(state.systemMenu, MF_STRING, CMD_ABOUT, "A&bout Zarvo...");
}

LRESULT onCreate(HWND window) {
  MainWindowState& state = mainWindowState();
  state.window = window;
  extendSystemMenu(state);
  saveInitialDirectory();
  locateMenuFile(window);
  readSettings();
  setRedraw(state, false);
  setTitle(window, kTopName);
  state.levels.level = 0;
  format(state.levels.blocks[0], "[%s]", kTopName);
  // Not sorted (items stay in file order), not yet visible: the first size shows it.
  state.list = CreateWindowA("listbox", "", WS_CHILD | WS_VSCROLL | LBS_NOTIFY, 0, -1, 0, 0, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_LIST)),
                             state.instance, nullptr);
  state.frameHeight = GetSystemMetrics(SM_CYFRAME);
  state.scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
  state.firstSize = true;
  return 0;
}

void onSize(HWND window, UINT sizeType, int width, int height) {
  MainWindowState& state = mainWindowState();
  if (state.list == nullptr) return;
  RECT client, listClient;
  GetClientRect(window, &client);
  GetClientRect(state.list, &listClient);
  if (listClient.bottom == client.bottom && listClient.right + state.scrollBarWidth == client.right)
    return;

  // The list box trims itself to whole rows; the extra frame height lets it take one more row
  // when the client area is just short of it.
  MoveWindow(state.list, 0, 0, width, height + state.frameHeight, TRUE);

  // Snap the window so its bottom border sits right under the last whole row. The move sends
  // another size message, which normally fits; the guard keeps a frame that does not quite
  // match from snapping again inside it.
  if (sizeType == SIZE_RESTORED && !state.snapping) {
    RECT listScreen, windowScreen;
    GetWindowRect(state.list, &listScreen);
    GetWindowRect(window, &windowScreen);
    state.snapping = true;
    MoveWindow(window, windowScreen.left, windowScreen.top, windowScreen.right - windowScreen.left,
               listScreen.bottom + state.frameHeight - windowScreen.top, TRUE);
    state.snapping = false;
  }

  // The first size loads the top block, once, whether or not that succeeds; Back reloads it.
  if (state.firstSize) {
    state.firstSize = false;
    loadBlock(window, state.list, state.levels.blocks[state.levels.level]);
    SendMessageA(state.list, LB_SETCURSEL, 0, 0);
    ShowWindow(state.list, SW_SHOWNA);
    setRedraw(state, true);
    // A first-run question that closes during creation leaves the window active before the
    // list could take the focus; the keyboard belongs to the list from here on.
    if (GetActiveWindow() == window) SetFocus(state.list);
  }
}

// Opens the menu file in Notepad by its recorded full path.
void editMenuFile(HWND window) {
  const char* path = menuFile().record.path;
  char text[kFileRecordPathCapacity + 3];
  // Quoted when it holds a space, or Notepad would take the path for several names.
  if (std::strchr(path, ' ') != nullptr)
    format(text, "\"%s\"", path);
  else
    copyText(text, path);
  CommandTail tail;
  // A path that does not fit the tail is refused: a cut one would name another file.
  if (!buildCommandTail(tail, text)) {
    report(window, IDS_TOO_LONG, kNotepad, kStyleDefault);
    return;
  }
  launchProgram(kNotepad, tail, kShowShown);
}

LRESULT onCommand(HWND window, uint16_t command, uint16_t notification) {
  MainWindowState& state = mainWindowState();
  switch (command) {
    case CMD_BACK: goBack(window); break;
    case CMD_EDIT: editMenuFile(window); break;
    case CMD_OPTIONS: DialogBoxA(state.instance, "OptBox", window, OPTDLGPROC); break;
    case CMD_HELP: openHelpWindow(window); break;
    case IDC_LIST: openSelected(window, notification); break;
    case CMD_START:
    case CMD_START_MINIMIZED:
    case CMD_START_MAXIMIZED: openWithMode(window, command); break;
    default: break;
  }
  return 0;
}

}  // namespace

MainWindowState& mainWindowState() {
  static MainWindowState state;
  return state;
}

bool registerMainClass(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = WNDPROC;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, "Zarvo");
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszMenuName = "Zarvo";
  windowClass.lpszClassName = kMainClassName;
  return RegisterClassA(&windowClass) != 0;
}

HWND createMainWindow(HINSTANCE instance, LPSTR commandLine) {
  MainWindowState& state = mainWindowState();
  state = MainWindowState{};
  state.instance = instance;
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HWND window = CreateWindowA(kMainClassName, nullptr, WS_OVERLAPPEDWINDOW, screenWidth / 4,
                              screenHeight / 4, screenWidth / 2, screenHeight / 2, nullptr, nullptr,
                              instance, commandLine);
  if (window == nullptr) state = MainWindowState{};
  return window;
}

LRESULT CALLBACK WNDPROC(HWND window, UINT message, WPARAM wordParam, LPARAM longParam) {
  switch (message) {
    case WM_CREATE:
      return onCreate(window);
    case WM_SIZE:
      onSize(window, static_cast<UINT>(wordParam), LOWORD(longParam), HIWORD(longParam));
      return 0;
    case WM_SETFOCUS:
      if (mainWindowState().list != nullptr) SetFocus(mainWindowState().list);
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_QUERYENDSESSION:
      return 1;
    case WM_COMMAND:
      return onCommand(window, LOWORD(wordParam), HIWORD(wordParam));
    case WM_SYSCOMMAND:
      if (wordParam == CMD_ABOUT) runAboutBox(window);
      return DefWindowProcA(window, message, wordParam, longParam);
    default:
      return DefWindowProcA(window, message, wordParam, longParam);
  }
}

}  // namespace zarvo
