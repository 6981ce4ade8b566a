#include "ui/help_window.h"

#include <climits>

#include "platform/string_ops.h"
#include "report/report.h"
#include "resource.h"
#include "text/text.h"
#include "ui/dpi.h"

namespace zarvo {

namespace {

constexpr const char* kHelpTemplate = "HelpBox";
constexpr const char* kHelpText = "HELPTEXT";
constexpr const char* kIconName = "Zarvo";
constexpr int16_t kMaxLines = INT16_MAX;

HelpWindow& helpOf(HWND dialog) {
  return *reinterpret_cast<HelpWindow*>(GetWindowLongPtrA(dialog, DWLP_USER));
}


// Counts the line feeds up to a NUL, a Ctrl-Z or the resource's end, and where that is.
// The walk never reads past the resource, which need not end with either mark.
void measureText(HelpWindow& h) {
  const char* begin = h.text.data;
  const char* end = begin + h.text.size;
  const char* p = begin;
  int lines = 0;
  while (p < end && !endsStoredText(*p)) {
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

// The text's font for `dpi` and the measures taken from it; the font before is freed.
void applyDpi(HWND dialog, HelpWindow& h, UINT dpi) {
  h.dpi = dpi;
  HFONT old = h.font;
  h.font = createUiFont(dpi, false);
  deleteUiFont(old);

  HDC dc = GetDC(dialog);
  HGDIOBJ previous = SelectObject(dc, h.font);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(dialog, dc);
  h.margin = 2 * metrics.tmAveCharWidth;
  h.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  if (h.lineHeight <= 0) h.lineHeight = 1;
  h.scrollBarWidth = metricForDpi(SM_CXVSCROLL, dpi);
}

INT_PTR onInitDialog(HWND dialog, HelpWindow& h) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&h));
  h.window = dialog;
  h.wheelDelta = 0;
  setZarvoIcon(dialog);
  applyDpi(dialog, h, dpiOfWindow(dialog));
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
    HGDIOBJ old = SelectObject(dc, h.font);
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

int linesPerPage(const HelpWindow& h) { return h.clientHeight / h.lineHeight; }

// Moves the top line to `top`, kept within the text's lines, and redraws what changed.
INT_PTR scrollTo(HWND dialog, HelpWindow& h, int top) {
  if (top < 0) top = 0;
  if (top > h.lineCount) top = h.lineCount;
  h.topLine = static_cast<int16_t>(top);

  if (top == GetScrollPos(h.scrollBar, SB_CTL)) return TRUE;
  SetScrollPos(h.scrollBar, SB_CTL, top, TRUE);
  RECT area = textArea(dialog, h);
  InvalidateRect(dialog, &area, TRUE);
  return TRUE;
}

INT_PTR onVerticalScroll(HWND dialog, int code, int thumb) {
  HelpWindow& h = helpOf(dialog);
  int page = linesPerPage(h);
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
  return scrollTo(dialog, h, top);
}

// The wheel scrolls by the user's number of lines a notch (a page when so set), in lines of
// the text like the scroll bar; turns of less than a notch add up.
INT_PTR onMouseWheel(HWND dialog, int delta) {
  HelpWindow& h = helpOf(dialog);
  UINT perNotch = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
  if (perNotch == 0) return TRUE;
  const int page = linesPerPage(h) > 0 ? linesPerPage(h) : 1;
  const int step = perNotch == WHEEL_PAGESCROLL || perNotch > static_cast<UINT>(page)
                       ? page
                       : static_cast<int>(perNotch);
  // Kept in lines times WHEEL_DELTA, so what is left over is always less than one line.
  h.wheelDelta += delta * step;
  const int lines = h.wheelDelta / WHEEL_DELTA;
  if (lines == 0) return TRUE;
  h.wheelDelta -= lines * WHEEL_DELTA;
  // Turning away from the reader (a positive delta) shows earlier lines.
  return scrollTo(dialog, h, h.topLine - lines);
}

// Moved to a monitor of another scale: the font and measures for the new DPI, the suggested
// rectangle, and the text drawn again.
INT_PTR onDpiChanged(HWND dialog, UINT dpi, const RECT* suggested) {
  HelpWindow& h = helpOf(dialog);
  if (dpi == 0) return TRUE;
  applyDpi(dialog, h, dpi);
  if (suggested != nullptr)
    SetWindowPos(dialog, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(dialog, &client);
  fitScrollBar(h, client.right, client.bottom);
  h.clientHeight = client.bottom;
  InvalidateRect(dialog, nullptr, TRUE);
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
    deleteUiFont(h.font);
    h.font = nullptr;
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
    case WM_MOUSEWHEEL:
      return onMouseWheel(dialog, GET_WHEEL_DELTA_WPARAM(wParam));
    case WM_DPICHANGED:
      return onDpiChanged(dialog, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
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
