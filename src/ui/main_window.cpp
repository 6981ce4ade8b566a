#include "ui/main_window.h"

#include <windowsx.h>

#include "launch/launch.h"
#include "launch/not_started.h"
#include "menufile/location.h"
#include "platform/listbox.h"
#include "platform/window.h"
#include "report/report.h"
#include "resource.h"
#include "text/format.h"
#include "text/text.h"
#include "ui/about.h"
#include "ui/dpi.h"
#include "ui/hotkey.h"
#include "ui/menu_watch.h"
#include "ui/navigation.h"
#include "ui/options_dialog.h"

namespace zarvo {

namespace {

constexpr const char* kNotepad = "notepad.exe";

MainWindowState* stateOf(HWND window) {
  return reinterpret_cast<MainWindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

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

// Opens the menu file in the system's Notepad by its recorded full path. Notepad is looked
// for as an item's program is, system folder first: a notepad.exe beside zarvo.exe or in
// the folder Zarvo was started from never stands in for it.
void editMenuFile(MainWindowState& state) {
  const char* path = state.menu.record.path;
  // A "Config File" too long to use names no file: Notepad would open some other one.
  if (state.menu.nameTooLong) {
    report(state.window, IDS_NAME_TOO_LONG, path, kStyleNotice);
    return;
  }
  // Quoted when it holds a space, or Notepad would take the path for several names.
  CommandTail tail;
  if (!buildArgumentTail(tail, path)) {
    report(state.window, IDS_TOO_LONG, kNotepad, kStyleNotice);
    return;
  }
  const int result = launchProgram(kNotepad, state.initialDirectory.directory, tail, kShowShown);
  if (result != 0) {
    const NotStarted notepad = {kNotepad, whyNotStarted(kNotepad, result)};
    tellNotStarted(state.window, &notepad, 1);
  }
}

bool showsIcons(const MainWindowState& state) { return state.settings.showIcons != 0; }

int iconSize(const MainWindowState& state) { return metricForDpi(SM_CXSMICON, state.dpi); }

// The height of a row: that of the list's font, as a list box of that font has it, or the
// icon's when icons show and it is the taller.
int rowHeight(const MainWindowState& state) {
  const int height = fontHeight(state.list, state.listFont);
  const int text = height > 0 ? height : 1;
  return showsIcons(state) && iconSize(state) > text ? iconSize(state) : text;
}

// The list draws its own rows, so it takes the row height from the window, not from the font.
void applyRowHeight(MainWindowState& state) {
  if (state.list != nullptr)
    SendMessageA(state.list, LB_SETITEMHEIGHT, 0, MAKELPARAM(rowHeight(state), 0));
}

// The list's font and the metrics the sizing rule uses, for `dpi`; the font it drew with
// before is freed.
void applyDpi(MainWindowState& state, UINT dpi) {
  state.dpi = dpi;
  state.frameHeight = metricForDpi(SM_CYFRAME, dpi);
  state.scrollBarWidth = metricForDpi(SM_CXVSCROLL, dpi);
  HFONT old = state.listFont;
  state.listFont = createUiFont(dpi, true);
  if (state.list != nullptr)
    SendMessageA(state.list, WM_SETFONT, reinterpret_cast<WPARAM>(state.listFont), TRUE);
  setFindLineFont(state);
  deleteUiFont(old);
  applyRowHeight(state);
}

// One row as a list box of the list's font draws it (the text one pixel in, the whole row
// in the selection's colours when selected), with the row's icon before the text when
// icons show. System colours throughout, so a high-contrast scheme holds.
void drawRow(MainWindowState& state, const DRAWITEMSTRUCT& item) {
  RECT rect = item.rcItem;
  HDC dc = item.hDC;
  if (item.itemID == static_cast<UINT>(-1) || item.itemAction == ODA_FOCUS) {
    if ((item.itemState & ODS_FOCUS) != 0 || item.itemAction == ODA_FOCUS) DrawFocusRect(dc, &rect);
    return;
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const COLORREF oldBack = SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const COLORREF oldText = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  HGDIOBJ oldFont = SelectObject(dc, state.listFont);

  wchar_t text[kLineSize] = {};
  const LRESULT length = SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
  if (length >= 0 && length < static_cast<LRESULT>(kLineSize))
    SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
  const UINT units = static_cast<UINT>(length >= 0 && length < static_cast<LRESULT>(kLineSize) ? length : 0);

  int textLeft = rect.left + 1;
  int textTop = rect.top;
  if (showsIcons(state)) {
    const int size = iconSize(state);
    const int gap = scaleForDpi(2, state.dpi);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    textLeft = rect.left + gap + size + 2 * gap;
    textTop = rect.top + (rect.bottom - rect.top - static_cast<int>(metrics.tmHeight)) / 2;
    ExtTextOutW(dc, textLeft, textTop, ETO_OPAQUE | ETO_CLIPPED, &rect, text, units, nullptr);
    if (HICON icon = rowIconImage(state.icons, static_cast<int>(item.itemID)); icon != nullptr)
      DrawIconEx(dc, rect.left + gap, rect.top + (rect.bottom - rect.top - size) / 2, icon, size, size,
                 0, nullptr, DI_NORMAL);
  } else {
    ExtTextOutW(dc, textLeft, textTop, ETO_OPAQUE | ETO_CLIPPED, &rect, text, units, nullptr);
  }
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &rect);
  SelectObject(dc, oldFont);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
}

void onDrawItem(HWND window, const DRAWITEMSTRUCT* item) {
  MainWindowState& state = *stateOf(window);
  if (item->CtlID == IDC_LIST && state.list != nullptr) drawRow(state, *item);
}

// Sent while the list is made, before it has a font: applyDpi sets the real height.
void onMeasureItem(HWND, MEASUREITEMSTRUCT* item) {
  if (item->CtlID == IDC_LIST) item->itemHeight = 16;
}

// The state comes with the creation parameter and is attached before any other message.
BOOL onNcCreate(HWND window, LPCREATESTRUCT create) {
  auto* state = static_cast<MainWindowState*>(create->lpCreateParams);
  state->window = window;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return FORWARD_WM_NCCREATE(window, create, DefWindowProcA);
}

BOOL onCreate(HWND window, LPCREATESTRUCT) {
  MainWindowState& state = *stateOf(window);
  extendSystemMenu(state);
  state.initialDirectory = saveInitialDirectory();
  locateMenuFile(window, state.menu);
  state.settings = readSettings();
  state.pendingMode = state.settings.configuredMode;
  // Another Zarvo may hold the hotkey already: the first to take it keeps it, quietly.
  takeHotkey(state);
  setRedraw(state, false);
  setTitle(state, kTopName);
  startAtTop(state.levels);
  // Not sorted (items stay in file order), not yet visible: the first size shows it. The
  // window draws the rows (their icons), and the list keeps their texts.
  state.list = CreateWindowA("listbox", "",
                             WS_CHILD | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                             0, -1, 0, 0, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_LIST)),
                             state.instance, nullptr);
  // Without its list the window has nothing to show: creation fails, and start-up says so.
  if (state.list == nullptr) return FALSE;
  applyDpi(state, dpiOfWindow(window));
  startRowIcons(state.icons, window);
  state.firstSize = true;
  return TRUE;
}

}  // namespace

void fitListToClient(MainWindowState& state, int width, int height) {
  // The list box trims itself to whole rows; the extra frame height lets it take one more row
  // when the client area is just short of it.
  const int top = findLineHeight(state);
  placeFindLine(state, width);
  MoveWindow(state.list, 0, top, width, height - top + state.frameHeight, TRUE);
}

namespace {

// Fits the list box to a client area of `width` x `height` and, for an ordinary size,
// snaps the window's height to whole rows.
void fitList(MainWindowState& state, UINT sizeType, int width, int height) {
  HWND window = state.window;
  fitListToClient(state, width, height);

  // Snap the window so its bottom border sits right under the last whole row. The move sends
  // another size message, which normally fits; the guard keeps a frame that does not quite
  // match from snapping again inside it. The find line comes and goes without changing the
  // window's size.
  if (sizeType == SIZE_RESTORED && !state.snapping && !findActive(state)) {
    RECT listScreen, windowScreen;
    GetWindowRect(state.list, &listScreen);
    GetWindowRect(window, &windowScreen);
    state.snapping = true;
    MoveWindow(window, windowScreen.left, windowScreen.top, windowScreen.right - windowScreen.left,
               listScreen.bottom + state.frameHeight - windowScreen.top, TRUE);
    state.snapping = false;
  }
}

void onSize(HWND window, UINT sizeType, int width, int height) {
  MainWindowState& state = *stateOf(window);
  if (state.list == nullptr) return;
  RECT client, listClient;
  GetClientRect(window, &client);
  GetClientRect(state.list, &listClient);
  if (listClient.bottom == client.bottom && listClient.right + state.scrollBarWidth == client.right)
    return;
  fitList(state, sizeType, width, height);

  // The first size loads the top block, once, whether or not that succeeds; Back reloads it.
  if (state.firstSize) {
    state.firstSize = false;
    loadLevel(state);
    listSelect(state.list, 0);
    ShowWindow(state.list, SW_SHOWNA);
    setRedraw(state, true);
    startFollowing(state);
    // A first-run question that closes during creation leaves the window active before the
    // list could take the focus; the keyboard belongs to the list from here on.
    if (GetActiveWindow() == window) SetFocus(state.list);
  }
}

// The window moved to a monitor of another scale (or the scale changed): the font for the
// new DPI first, so that the suggested rectangle is then snapped to rows of the new height.
void onDpiChanged(HWND window, UINT dpi, const RECT* suggested) {
  MainWindowState& state = *stateOf(window);
  if (dpi == 0) return;
  applyDpi(state, dpi);
  requestRowIcons(state);
  if (suggested != nullptr)
    SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (state.list == nullptr || IsIconic(window)) return;
  // The size message of that move may have found the list fitting still, by its old rows.
  RECT client;
  GetClientRect(window, &client);
  fitList(state, IsZoomed(window) ? SIZE_MAXIMIZED : SIZE_RESTORED, client.right, client.bottom);
}

// Options may have switched the icons on or off: rows of the height that follows, fitted.
void afterOptions(MainWindowState& state, int16_t showedIcons) {
  if (state.settings.showIcons == showedIcons || state.list == nullptr) return;
  applyRowHeight(state);
  requestRowIcons(state);
  if (IsIconic(state.window)) return;
  RECT client;
  GetClientRect(state.window, &client);
  fitList(state, IsZoomed(state.window) ? SIZE_MAXIMIZED : SIZE_RESTORED, client.right, client.bottom);
}

void onSetFocus(HWND window, HWND) {
  MainWindowState& state = *stateOf(window);
  if (findActive(state)) SetFocus(state.find.edit);
  else if (state.list != nullptr) SetFocus(state.list);
}

void onCommand(HWND window, int id, HWND, UINT notification) {
  MainWindowState& state = *stateOf(window);
  switch (id) {
    case CMD_BACK: findActive(state) ? endFind(state) : goBack(state); break;
    case CMD_EDIT: editMenuFile(state); break;
    case CMD_OPTIONS: {
      const int16_t showedIcons = state.settings.showIcons;
      const Hotkey before = state.settings.hotkey;
      runOptionsDialog(state.instance, window, {state.settings, state.pendingMode});
      afterOptions(state, showedIcons);
      hotkeyAfterOptions(state, before);
      break;
    }
    case CMD_HELP: openHelpWindow(window, state.help); break;
    case IDC_LIST:
      if (notification == LBN_DBLCLK) {
        // Ctrl+Shift with the double-click runs the item as administrator, as Ctrl+Shift+Enter.
        if (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) < 0)
          openWithMode(state, CMD_START_ELEVATED);
        else
          openSelected(state);
      }
      break;
    case IDC_FIND_EDIT:
      if (notification == EN_CHANGE) findTextChanged(state);
      break;
    case CMD_START:
    case CMD_START_MINIMIZED:
    case CMD_START_MAXIMIZED:
    case CMD_START_ELEVATED: openWithMode(state, static_cast<uint16_t>(id)); break;
    default: break;
  }
}

void onSysCommand(HWND window, UINT command, int x, int y) {
  MainWindowState& state = *stateOf(window);
  if (command == CMD_ABOUT) runAboutBox(state.instance, window);
  FORWARD_WM_SYSCOMMAND(window, command, x, y, DefWindowProcA);
}

void onHotkeyMessage(HWND window, int, UINT, UINT) { onHotkey(*stateOf(window)); }

void onTimer(HWND window, UINT id) {
  if (id == kFollowTimer) onFollowTimer(*stateOf(window));
  if (id == kTitleTimer) onTitleTimer(*stateOf(window));
}

void onClose(HWND window) { DestroyWindow(window); }

void onDestroy(HWND window) {
  MainWindowState& state = *stateOf(window);
  stopFollowing(state);
  dropHotkey(state);
  PostQuitMessage(0);
}

// The session may always end: nothing is written at shutdown.
BOOL onQueryEndSession(HWND) { return TRUE; }

void onNcDestroy(HWND window) {
  MainWindowState& state = *stateOf(window);
  state.window = nullptr;
  state.list = nullptr;  // destroyed with its parent, before this message
  stopRowIcons(state.icons);
  deleteUiFont(state.listFont);
  state.listFont = nullptr;
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  FORWARD_WM_NCDESTROY(window, DefWindowProcA);
}

}  // namespace

void requestRowIcons(MainWindowState& state) {
  std::vector<RowItem> rows;
  if (findActive(state)) {
    rows = findRowItems(state);
  } else {
    const std::string block = state.levels.blocks[state.levels.level];
    char text[kLineSize];
    for (int row = 0; row < listCount(state.list); ++row)
      rows.push_back({block, listText(state.list, row, text, sizeof text) >= 0 ? text : ""});
  }
  zarvo::requestRowIcons(state.icons, state.list, state, rows, iconSize(state), showsIcons(state));
}

bool registerMainClass(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, "Zarvo");
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszMenuName = "Zarvo";
  windowClass.lpszClassName = kMainClassName;
  return RegisterClassA(&windowClass) != 0;
}

HWND createMainWindow(HINSTANCE instance, MainWindowState& state) {
  state = MainWindowState{};
  state.instance = instance;
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HWND window = CreateWindowA(kMainClassName, nullptr, WS_OVERLAPPEDWINDOW, screenWidth / 4,
                              screenHeight / 4, screenWidth / 2, screenHeight / 2, nullptr, nullptr,
                              instance, &state);
  return window;
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) return HANDLE_WM_NCCREATE(window, wParam, lParam, onNcCreate);
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO) find no state yet.
  if (stateOf(window) == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    HANDLE_MSG(window, WM_CREATE, onCreate);
    HANDLE_MSG(window, WM_SIZE, onSize);
    HANDLE_MSG(window, WM_SETFOCUS, onSetFocus);
    case WM_DPICHANGED:
      onDpiChanged(window, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    HANDLE_MSG(window, WM_COMMAND, onCommand);
    HANDLE_MSG(window, WM_DRAWITEM, onDrawItem);
    HANDLE_MSG(window, WM_MEASUREITEM, onMeasureItem);
    case kIconsArrived:
      collectRowIcons(stateOf(window)->icons);
      return 0;
    HANDLE_MSG(window, WM_SYSCOMMAND, onSysCommand);
    HANDLE_MSG(window, WM_HOTKEY, onHotkeyMessage);
    HANDLE_MSG(window, WM_TIMER, onTimer);
    case kMsgMenuFolderChanged:
      onMenuFolderChanged(*stateOf(window));
      return 0;
    HANDLE_MSG(window, WM_CLOSE, onClose);
    HANDLE_MSG(window, WM_DESTROY, onDestroy);
    HANDLE_MSG(window, WM_QUERYENDSESSION, onQueryEndSession);
    HANDLE_MSG(window, WM_NCDESTROY, onNcDestroy);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace zarvo
