#include "ui/help_window.h"

#include <climits>

#include "platform/string_ops.h"
#include "report/report.h"
#include "resource.h"

namespace zarvo {

namespace {

constexpr const char* kHelpTemplate = "HelpBox";
constexpr const char* kHelpText = "HELPTEXT";
constexpr const char* kIconName = "Zarvo";
constexpr char kEndOfText = '\x1a';  // Ctrl-Z
constexpr int16_t kMaxLines = INT16_MAX;

HelpWindow& helpOf(HWND dialog) {
  return *reinterpret_cast<HelpWindow*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

HFONT helpFont() { return static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)); }

// Counts the line feeds up to a NUL, a Ctrl-Z or the resource's end, and where that is.
// The walk never reads past the resource, which need not end with either mark.
void measureText(HelpWindow& h) {
  const char* begin = h.text.data;
  const char* end = begin + h.text.size;
  const char* p = begin;
  int lines = 0;
  while (p < end && *p != '\0' && *p != kEndOfText) {
    if (*p == '\n' && lines < kMaxLines) ++lines;
    // A lead byte as the very last byte would make the step read past the end.
    const char* next = end - p >= 2 ? nextChar(p) : p + 1;
    p = next > p && next <= end ? next : p + 1;
  }
  h.lineCount = static_cast<int16_t>(lines);
  h.textLength = p - begin > INT_MAX ? INT_MAX : static_cast<int>(p - begin);
}

// The client rectangle less the margins and the scroll bar.
RECT textArea(HWND dialog, const HelpWindow& h) {
  RECT area;
  GetClientRect(dialog, &area);
  area.left += h.margin;
  area.right -= h.scrollBarWidth + h.margin;
  return area;
}

void fitScrollBar(HelpWindow& h, int width, int height) {
  if (h.scrollBar != nullptr)
    MoveWindow(h.scrollBar, width - h.scrollBarWidth, 0, h.scrollBarWidth, height, TRUE);
}

void releaseText(HelpWindow& h) {
  releaseTextResource(h.text);
  h.textLength = 0;
}

// The caption and the task switcher show Zarvo's icon, not the system's one for dialogs.
void setZarvoIcon(HWND dialog) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  HICON big = LoadIconA(instance, kIconName);
  HANDLE small = LoadImageA(instance, kIconName, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                            GetSystemMetrics(SM_CYSMICON), LR_SHARED);
  SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

INT_PTR onInitDialog(HWND dialog, HelpWindow& h) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&h));
  h.window = dialog;
  setZarvoIcon(dialog);

  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, helpFont());
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  h.margin = 2 * metrics.tmAveCharWidth;
  h.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  if (h.lineHeight <= 0) h.lineHeight = 1;
  h.scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
  h.scrollBar = GetDlgItem(dialog, IDC_HELP_SCROLL);

  // Paging works before the first size message too.
  RECT client;
  GetClientRect(dialog, &client);
  h.clientHeight = client.bottom;
  InvalidateRect(dialog, nullptr, TRUE);
  fitScrollBar(h, client.right, client.bottom);

  if (!loadTextResource(kHelpText, h.text)) {
    report(dialog, IDS_NO_HELP, nullptr, kStyleNotice);
    DestroyWindow(dialog);  // the destroy message clears the handle
    return TRUE;
  }
  measureText(h);

  SetScrollRange(h.scrollBar, SB_CTL, 0, h.lineCount, FALSE);
  SetScrollPos(h.scrollBar, SB_CTL, 0, FALSE);
  h.topLine = 0;
  return TRUE;
}

INT_PTR onSize(HWND dialog, int width, int height) {
  HelpWindow& h = helpOf(dialog);
  InvalidateRect(dialog, nullptr, TRUE);
  fitScrollBar(h, width, height);
  h.clientHeight = height;
  SetFocus(dialog);
  return TRUE;
}

INT_PTR onPaint(HWND dialog) {
  const HelpWindow& h = helpOf(dialog);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  if (h.text.data != nullptr) {
    HGDIOBJ old = SelectObject(dc, helpFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT area = textArea(dialog, h);
    area.top += h.lineHeight * (1 - h.topLine);
    DrawTextA(dc, h.text.data, h.textLength, &area, DT_WORDBREAK | DT_EXTERNALLEADING);
    SelectObject(dc, old);
  }
  EndPaint(dialog, &paint);
  return TRUE;
}

INT_PTR onVerticalScroll(HWND dialog, int code, int thumb) {
  HelpWindow& h = helpOf(dialog);
  int page = h.clientHeight / h.lineHeight;
  int top = h.topLine;
  switch (code) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBPOSITION: top = thumb; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = h.lineCount; break;
    default: break;  // thumb tracking and the rest: no scrolling until the thumb is let go
  }
  if (top < 0) top = 0;
  if (top > h.lineCount) top = h.lineCount;
  h.topLine = static_cast<int16_t>(top);

  if (top == GetScrollPos(h.scrollBar, SB_CTL)) return TRUE;
  SetScrollPos(h.scrollBar, SB_CTL, top, TRUE);
  RECT area = textArea(dialog, h);
  InvalidateRect(dialog, &area, TRUE);
  return TRUE;
}

INT_PTR onClose(HWND dialog) {
  DestroyWindow(dialog);
  return TRUE;
}

// Also reached when the owner is destroyed, which sends no close message: the handle must
// not outlive the window either way.
INT_PTR onDestroy(HWND dialog) {
  HelpWindow& h = helpOf(dialog);
  if (h.window == dialog) {
    releaseText(h);
    h.window = nullptr;
    h.scrollBar = nullptr;
  }
  return TRUE;
}

INT_PTR onSetFocus(HWND dialog) {
  const HelpWindow& h = helpOf(dialog);
  if (h.scrollBar != nullptr) SetFocus(h.scrollBar);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK helpWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages before WM_INITDIALOG (WM_SETFONT, say) find no state yet.
  if (message != WM_INITDIALOG && GetWindowLongPtrA(dialog, DWLP_USER) == 0) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      return onInitDialog(dialog, *reinterpret_cast<HelpWindow*>(lParam));
    case WM_SIZE:
      return onSize(dialog, LOWORD(lParam), HIWORD(lParam));
    case WM_SETFOCUS:
      return onSetFocus(dialog);
    case WM_PAINT:
      return onPaint(dialog);
    case WM_VSCROLL:
      return onVerticalScroll(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_CLOSE:
      return onClose(dialog);
    case WM_DESTROY:
      return onDestroy(dialog);
    default:
      return FALSE;
  }
}

void openHelpWindow(HWND owner, HelpWindow& h) {
  if (h.window != nullptr && IsWindow(h.window)) {
    // One help window at a time: a second would share this one's state and free it on close.
    if (IsIconic(h.window)) ShowWindow(h.window, SW_RESTORE);
    SetActiveWindow(h.window);
    BringWindowToTop(h.window);
    return;
  }
  h.window = nullptr;
  HWND created = CreateDialogParamA(GetModuleHandleA(nullptr), kHelpTemplate, owner, helpWindowProc,
                                    reinterpret_cast<LPARAM>(&h));
  // Initialization sets the handle; a window that closed itself there has cleared it.
  h.window = created != nullptr && IsWindow(created) ? created : nullptr;
}

}  // namespace zarvo
