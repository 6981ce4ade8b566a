// The help window "HelpBox": a modeless dialog that paints the help text resource itself,
// scrolled line by line with its own scroll bar.
#include <windows.h>

#include <climits>
#include <cstdint>

#include "platform/resources.h"
#include "platform/string_ops.h"
#include "resource.h"
#include "settings/dialogs.h"
#include "text/report.h"

namespace zarvo {

namespace {

constexpr const char* kHelpTemplate = "HelpBox";
constexpr const char* kHelpText = "HELPTEXT";
constexpr char kEndOfText = '\x1a';  // Ctrl-Z
constexpr int16_t kMaxLines = INT16_MAX;

struct HelpState {
  HWND window = nullptr;  // the open help window; null when none is open
  TextResource text;
  int textLength = 0;     // bytes before the end mark; the resource is read-only, so no NUL is written
  int16_t lineCount = 0;  // line feeds before the end mark: the scroll range
  int16_t topLine = 0;
  int margin = 0;
  int lineHeight = 1;
  int scrollBarWidth = 0;
  HWND scrollBar = nullptr;
  int clientHeight = 0;
};

HelpState& help() {
  static HelpState state;
  return state;
}

HFONT helpFont() { return static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)); }

// Counts the line feeds up to a NUL, a Ctrl-Z or the resource's end, and where that is.
// The walk never reads past the resource, which need not end with either mark.
void measureText(HelpState& h) {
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
RECT textArea(HWND dialog, const HelpState& h) {
  RECT area;
  GetClientRect(dialog, &area);
  area.left += h.margin;
  area.right -= h.scrollBarWidth + h.margin;
  return area;
}

void fitScrollBar(HelpState& h, int width, int height) {
  if (h.scrollBar != nullptr)
    MoveWindow(h.scrollBar, width - h.scrollBarWidth, 0, h.scrollBarWidth, height, TRUE);
}

void releaseText(HelpState& h) {
  releaseTextResource(h.text);
  h.textLength = 0;
}

INT_PTR onInitDialog(HWND dialog) {
  HelpState& h = help();
  h.window = dialog;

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
    report(dialog, IDS_NO_HELP, nullptr, kStyleDefault);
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
  HelpState& h = help();
  InvalidateRect(dialog, nullptr, TRUE);
  fitScrollBar(h, width, height);
  h.clientHeight = height;
  SetFocus(dialog);
  return TRUE;
}

INT_PTR onPaint(HWND dialog) {
  const HelpState& h = help();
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
  HelpState& h = help();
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
  HelpState& h = help();
  if (h.window == dialog) {
    releaseText(h);
    h.window = nullptr;
    h.scrollBar = nullptr;
  }
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK HELPDLGPROC(HWND dialog, UINT message, WPARAM wordParam, LPARAM longParam) {
  switch (message) {
    case WM_INITDIALOG:
      return onInitDialog(dialog);
    case WM_SIZE:
      return onSize(dialog, LOWORD(longParam), HIWORD(longParam));
    case WM_SETFOCUS:
      if (help().scrollBar != nullptr) SetFocus(help().scrollBar);
      return TRUE;
    case WM_PAINT:
      return onPaint(dialog);
    case WM_VSCROLL:
      return onVerticalScroll(dialog, LOWORD(wordParam), HIWORD(wordParam));
    case WM_CLOSE:
      return onClose(dialog);
    case WM_DESTROY:
      return onDestroy(dialog);
    default:
      return FALSE;
  }
}

void openHelpWindow(HWND owner) {
  HelpState& h = help();
  if (h.window != nullptr && IsWindow(h.window)) {
    // One help window at a time: a second would share this one's state and free it on close.
    if (IsIconic(h.window)) ShowWindow(h.window, SW_RESTORE);
    SetActiveWindow(h.window);
    BringWindowToTop(h.window);
    return;
  }
  h.window = nullptr;
  HWND created = CreateDialogA(GetModuleHandleA(nullptr), kHelpTemplate, owner, HELPDLGPROC);
  // Initialization sets the handle; a window that closed itself there has cleared it.
  h.window = created != nullptr && IsWindow(created) ? created : nullptr;
}

HWND helpWindow() { return help().window; }

}  // namespace zarvo
