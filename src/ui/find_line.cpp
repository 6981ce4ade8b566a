/*
 * Runs a find inside the main window, borrowing its list box for the results. The first printable
 * character saves the list's rows and shows the line; each text change then turns the edit's text
 * into entry numbers in `shown`, and those into rows. Row n of the list is shown[n], which is how
 * a selected row leads back to its menu item. The find ends either by opening a result or by
 * putting the saved rows back. The `active` flag steers layout and text changes alike, so it is
 * set before the steps that depend on it.
 */
#include "ui/find_line.h"

#include "find/rank.h"
#include "navigation/levels.h"
#include "platform/listbox.h"
#include "resource.h"
#include "ui/dpi.h"
#include "ui/main_window.h"
#include "ui/navigation.h"

namespace zarvo {

namespace {

constexpr const wchar_t* kFindLabel = L"Find:";
constexpr const wchar_t* kNoMatch = L"No item matches";

// The child starts hidden and without size: beginFind shows the label and edit, and placeFindLine
// gives the bounds. For a child window the menu argument carries the control's id.
HWND makeChild(MainWindowState& state, DWORD exStyle, const wchar_t* type, const wchar_t* text, DWORD style,
               int id) {
  HWND child = CreateWindowExW(exStyle, type, text, WS_CHILD | style, 0, 0, 0, 0, state.window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), state.instance, nullptr);
  if (child != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(state.listFont), FALSE);
  return child;
}

int textWidth(HWND control, const wchar_t* text) {
  HDC dc = GetDC(control);
  // A fresh DC holds the default font, so the control's own is selected for measuring and the old
  // one put back before the release.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

void measureLine(MainWindowState& state) {
  // Room for the text, the edit's sunken edge above and below, and two spare pixels: a font 16
  // high with edges of 2 gives 22.
  state.find.height =
      fontHeight(state.window, state.listFont) + 2 * metricForDpi(SM_CYEDGE, state.dpi) + 2;
}

// The controls, made once, when the first find begins.
bool makeFindLine(MainWindowState& state) {
  FindLine& line = state.find;
  // The edit stands for all three controls, as a partial failure below resets them all to null.
  // The next typed character then tries again.
  if (line.edit != nullptr) return true;
  // The label comes first: a screen reader names the edit control by it.
  line.label = makeChild(state, 0, L"STATIC", kFindLabel, SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, IDC_FIND_LABEL);
  line.edit = makeChild(state, WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, IDC_FIND_EDIT);
  line.cue = makeChild(state, 0, L"STATIC", kNoMatch, SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX, IDC_FIND_CUE);
  if (line.edit == nullptr || line.label == nullptr || line.cue == nullptr) {
    if (line.label != nullptr) DestroyWindow(line.label);
    if (line.edit != nullptr) DestroyWindow(line.edit);
    if (line.cue != nullptr) DestroyWindow(line.cue);
    line.label = line.edit = line.cue = nullptr;
    return false;
  }
  measureLine(state);
  return true;
}

void relayout(MainWindowState& state) {
  RECT client;
  GetClientRect(state.window, &client);
  fitListToClient(state, client.right, client.bottom);
}

std::string editText(HWND edit) {
  const int units = GetWindowTextLengthW(edit);
  // One unit more than the text, for the NUL that GetWindowTextW writes; `got` leaves it out.
  std::wstring wide(static_cast<size_t>(units) + 1, L'\0');
  const int got = GetWindowTextW(edit, wide.data(), units + 1);
  if (got <= 0) return std::string();
  // The first call measures and the second converts. With an explicit count no NUL is added, so
  // the string is exactly the text: one unit of "é" becomes 2 bytes.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, text.data(), bytes, nullptr, nullptr);
  return text;
}

ListHandle listOf(MainWindowState& state) { return state.list; }

// Replaces the list's rows with drawing held off until they are all in. A selection outside the
// rows, such as -1 or 0 for an empty list, selects nothing.
void showRows(MainWindowState& state, const std::vector<std::string>& rows, int selection) {
  ListHandle list = listOf(state);
  listSetRedraw(list, false);
  listClear(list);
  for (const std::string& row : rows) listAppend(list, row.c_str());
  if (selection >= 0 && selection < static_cast<int>(rows.size())) listSelect(list, selection);
  listSetRedraw(list, true);
  listRepaint(list);
  requestRowIcons(state);
}

void showResults(MainWindowState& state) {
  FindLine& line = state.find;
  const std::string typed = editText(line.edit);
  // Set before showRows, which asks for the row icons, so that findRowItems describes the same
  // rows as the list.
  line.shown = find::results(line.index, typed);
  std::vector<std::string> rows;
  rows.reserve(line.shown.size());
  for (size_t entry : line.shown) rows.push_back(find::rowOf(line.index, line.index.entries[entry]));
  showRows(state, rows, 0);
  const bool none = !typed.empty() && rows.empty();
  // The edit's width depends on the cue, so the line is placed again only when the cue appears or
  // goes.
  if ((IsWindowVisible(line.cue) != FALSE) != none) {
    ShowWindow(line.cue, none ? SW_SHOWNA : SW_HIDE);
    RECT client;
    GetClientRect(state.window, &client);
    placeFindLine(state, client.right);
  }
}

void beginFind(MainWindowState& state) {
  FindLine& line = state.find;
  // openFindResult leaves the rows of its find here, so they are dropped before new ones are
  // added.
  line.savedItems.clear();
  char text[kLineSize];
  for (int i = 0; i < listCount(state.list); ++i) {
    listText(state.list, i, text, sizeof text);
    line.savedItems.emplace_back(text);
  }
  line.savedSelection = listSelection(state.list);
  find::refreshIndex(state.menu, line.index);
  // Comes before relayout, because findLineHeight gives 0 and placeFindLine does nothing while
  // this is false.
  line.active = true;
  ShowWindow(line.cue, SW_HIDE);
  ShowWindow(line.label, SW_SHOWNA);
  ShowWindow(line.edit, SW_SHOWNA);
  relayout(state);
  SetFocus(line.edit);
}

// The find line hidden and the list back under the whole client area; what the list shows
// is the caller's.
void hideFindLine(MainWindowState& state) {
  FindLine& line = state.find;
  // Cleared first: emptying the edit below raises EN_CHANGE, and findTextChanged would otherwise
  // fill the list with results again.
  line.active = false;
  line.shown.clear();
  // Read before the edit is hidden. Focus held by some other window is left alone.
  const bool focused = GetFocus() == line.edit;
  ShowWindow(line.label, SW_HIDE);
  ShowWindow(line.edit, SW_HIDE);
  ShowWindow(line.cue, SW_HIDE);
  SetWindowTextW(line.edit, L"");
  relayout(state);
  if (focused || GetFocus() == nullptr) SetFocus(state.list);
}

bool printable(wchar_t unit) {
  // Control characters stay with the list: Enter is 0x0D, Esc 0x1B and Backspace 0x08. A space,
  // 0x20, does begin a find.
  if (unit < 0x20 || unit == 0x7F || (unit >= 0x80 && unit < 0xA0)) return false;
  return GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

}  // namespace

bool findActive(const MainWindowState& state) { return state.find.active; }

bool typedInList(MainWindowState& state, wchar_t unit) {
  FindLine& line = state.find;
  if (!line.active) {
    if (!printable(unit) || !makeFindLine(state)) return false;
    beginFind(state);
  }
  // Once a find is active, characters are passed on without the printable test, so a Backspace
  // typed in the list edits the line too.
  SetFocus(line.edit);
  SendMessageW(line.edit, WM_CHAR, unit, 0);
  return true;
}

bool routeFindKey(MainWindowState& state, const MSG& message) {
  FindLine& line = state.find;
  if (!line.active || message.hwnd != line.edit || message.message != WM_KEYDOWN) return false;
  switch (message.wParam) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
      // Sent straight to the list, so the selection moves while the focus stays in the edit.
      SendMessageA(state.list, WM_KEYDOWN, message.wParam, message.lParam);
      return true;
    case VK_BACK:
      if (GetWindowTextLengthW(line.edit) == 0) return false;  // Back: the find ends
      // The edit deletes on the WM_CHAR that TranslateMessage makes from this key. As true tells
      // the caller the message is done, both calls are made here.
      TranslateMessage(&message);
      DispatchMessageW(&message);
      return true;
    default:
      return false;
  }
}

void findTextChanged(MainWindowState& state) {
  if (state.find.active) showResults(state);
}

void openFindResult(MainWindowState& state) {
  FindLine& line = state.find;
  if (line.shown.empty()) return;
  int row = listSelection(state.list);
  // With no usable selection the first result is opened.
  if (row < 0 || row >= static_cast<int>(line.shown.size())) row = 0;
  // Two steps from row to item: if shown[2] is 17, row 2 is entries[17], whose block number picks
  // the path.
  const find::Entry entry = line.index.entries[line.shown[static_cast<size_t>(row)]];
  const ShownItem shown = showItemAt(state, line.index.paths[entry.block], entry.listIndex,
                                     line.index.text(entry).data());
  // A block that cannot be loaded leaves the results listed and the find going on.
  if (shown == ShownItem::NotLoaded) return;
  hideFindLine(state);
  requestRowIcons(state);  // the block's own rows, now that the results are gone
  // An outcome that is neither NotLoaded nor Shown ends the find without opening anything.
  if (shown == ShownItem::Shown) openSelected(state);
}

void endFind(MainWindowState& state) {
  FindLine& line = state.find;
  if (!line.active) return;
  // Goes before showRows, so the find is already inactive when icons are requested for the
  // restored rows.
  hideFindLine(state);
  showRows(state, line.savedItems, line.savedSelection);
  line.savedItems.clear();
}

std::vector<RowItem> findRowItems(const MainWindowState& state) {
  const FindLine& line = state.find;
  std::vector<RowItem> rows;
  rows.reserve(line.shown.size());
  for (size_t shown : line.shown) {
    const find::Entry& entry = line.index.entries[shown];
    const std::vector<std::string>& path = line.index.paths[entry.block];
    // The last name on the path is the item's block; an empty path gives an empty name.
    rows.push_back({path.empty() ? std::string() : path.back(), std::string(line.index.text(entry))});
  }
  return rows;
}

void refreshFind(MainWindowState& state) {
  if (!state.find.active) return;
  // `shown` holds positions in the index, so the results are worked out anew after each refresh.
  // The selection returns to the first row.
  find::refreshIndex(state.menu, state.find.index);
  showResults(state);
}

int findLineHeight(const MainWindowState& state) { return state.find.active ? state.find.height : 0; }

void placeFindLine(MainWindowState& state, int width) {
  FindLine& line = state.find;
  if (!line.active) return;
  const int gap = metricForDpi(SM_CXEDGE, state.dpi) * 2 + 2;
  const int labelWidth = textWidth(line.label, kFindLabel) + gap;
  // A hidden cue takes no width, and the edit then reaches the right border. With gap 6, label
  // text 30, cue text 90 and width 300, the label takes 36, the cue 102 and the edit 162.
  const int cueWidth = IsWindowVisible(line.cue) ? textWidth(line.cue, kNoMatch) + 2 * gap : 0;
  int editWidth = width - labelWidth - cueWidth;
  if (editWidth < 0) editWidth = 0;
  MoveWindow(line.label, gap, 0, labelWidth - gap, line.height, TRUE);
  MoveWindow(line.edit, labelWidth, 0, editWidth, line.height, TRUE);
  MoveWindow(line.cue, labelWidth + editWidth, 0, cueWidth > gap ? cueWidth - gap : 0, line.height, TRUE);
}

// Expects state.listFont and state.dpi to hold the new values already. It measures the height but
// moves nothing; controls not yet made get the font in makeChild.
void setFindLineFont(MainWindowState& state) {
  FindLine& line = state.find;
  if (line.edit == nullptr) return;
  for (HWND control : {line.label, line.edit, line.cue})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.listFont), TRUE);
  measureLine(state);
}

}  // namespace zarvo
