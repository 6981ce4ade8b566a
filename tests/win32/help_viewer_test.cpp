// The help window under Wine: the real "HelpBox" template and "HELPTEXT" resource, driven
// with real messages. Cases that need a different help text run in a copy of this test
// program whose resource was replaced or removed.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fixture.h"
#include "platform/resources.h"
#include "resource.h"
#include "settings/dialogs.h"

namespace zarvo {
namespace {

// Drives the real help window with Win32 messages and judges it from outside, by its handle, size,
// style and the position of its scroll bar, which stands for the top line. Tests open the window
// with openHelpWindow, let pump deliver what was posted, send scroll codes or keys, and read the
// bar again. The fixture opens and closes the window around each of its tests, while the lifetime
// tests do so themselves because opening and closing is what they check. The last test reads the
// text resource without a window.
HWND owner() {
  static HWND window = CreateWindowA("STATIC", "zarvo-help-owner", WS_OVERLAPPEDWINDOW, 300, 10, 200, 100,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  return window;
}

// Empties the queue without waiting. A message that IsDialogMessageA takes has already been
// dispatched, so it must not be dispatched again. The handle is read anew for each message, since
// one of them may close the window.
void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (helpWindow() != nullptr && IsDialogMessageA(helpWindow(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

HWND scrollBar() { return GetDlgItem(helpWindow(), IDC_HELP_SCROLL); }
int topLine() { return GetScrollPos(scrollBar(), SB_CTL); }
// The upper end of the bar's range is the line count, which is also the last position the top line
// can take. The lower end is fetched only because the call fills in both.
int lineCount() {
  int low = -1, high = -1;
  GetScrollRange(scrollBar(), SB_CTL, &low, &high);
  return high;
}

// Builds the message a scroll bar control sends its parent: code in the low word, thumb position
// in the high word, the bar's handle in lParam. A position must therefore fit in 16 bits.
// SendMessageA returns after the window has handled the message, so topLine() can be read at once.
void scroll(int code, int thumb = 0) {
  SendMessageA(helpWindow(), WM_VSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(scrollBar()));
}

// The line height the window must use: the variable-pitch stock font's height and leading.
int expectedLineHeight() {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

int clientHeight(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client.bottom;
}

// Gives the help window a client area of `height` pixels.
void resizeClient(int height) {
  RECT frame = {0, 0, 200, height};
  // SetWindowPos wants the outer size, so the client rectangle is grown by caption and borders.
  // Its left and top turn negative, which is why width and height are taken as differences.
  AdjustWindowRectEx(&frame, GetWindowLongA(helpWindow(), GWL_STYLE), FALSE, 0);
  SetWindowPos(helpWindow(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
  pump();
  ASSERT_EQ(clientHeight(helpWindow()), height);
}

// Closes the window as its system menu's Close does.
void closeHelp() {
  if (helpWindow() != nullptr) SendMessageA(helpWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  pump();
}

class HelpWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    openHelpWindow(owner());
    pump();
    ASSERT_NE(helpWindow(), nullptr);
  }
  // Runs even after a failed SetUp, when there may be no window; closeHelp then only empties the
  // queue.
  void TearDown() override { closeHelp(); }
};

TEST_F(HelpWindow, TemplateIsASizableCaptionedPopupWithTheScrollBarAtTheRight) {
  HWND help = helpWindow();
  char caption[64];
  GetWindowTextA(help, caption, sizeof caption);
  EXPECT_STREQ(caption, "Zarvo Help");
  LONG style = GetWindowLongA(help, GWL_STYLE);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so each style is compared with its full
  // mask; a test for nonzero would pass with one of them.
  for (LONG bit : {LONG(WS_POPUP), LONG(WS_VISIBLE), LONG(WS_CAPTION), LONG(WS_SYSMENU), LONG(WS_THICKFRAME)})
    EXPECT_EQ(style & bit, bit) << std::hex << bit;
  EXPECT_EQ(GetWindow(help, GW_OWNER), owner());

  RECT expected = {7, 14, 181, 158};  // position, then size, in dialog units
  // Widths scale by a quarter of the horizontal base unit and heights by an eighth of the vertical
  // one. With base units of 8 by 16, 181 by 158 becomes 362 by 316 pixels.
  MapDialogRect(help, &expected);
  RECT client;
  GetClientRect(help, &client);
  EXPECT_EQ(client.right, expected.right);
  EXPECT_EQ(client.bottom, expected.bottom);

  // The scroll bar is moved to the right edge at the system's width, full height.
  char cls[32];
  GetClassNameA(scrollBar(), cls, sizeof cls);
  EXPECT_STREQ(cls, "ScrollBar");
  EXPECT_TRUE(GetWindowLongA(scrollBar(), GWL_STYLE) & SBS_VERT);
  RECT bar;
  GetWindowRect(scrollBar(), &bar);
  // A null source window means screen coordinates; the rectangle is converted as its two corner
  // points.
  MapWindowPoints(nullptr, help, reinterpret_cast<POINT*>(&bar), 2);
  int width = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(bar.left, client.right - width);
  EXPECT_EQ(bar.right, client.right);
  EXPECT_EQ(bar.top, 0);
  EXPECT_EQ(bar.bottom, client.bottom);
}

TEST_F(HelpWindow, LineCountIsTheLineFeedsBeforeTheCtrlZ) {
  TextResource text;
  ASSERT_TRUE(loadTextResource("HELPTEXT", text));
  std::string bytes(text.data, text.size);
  releaseTextResource(text);
  size_t end = bytes.find('\x1a');
  ASSERT_NE(end, std::string::npos);
  int feeds = 0;
  // The comparison adds 1 for a line feed and 0 otherwise. Feeds after the first Ctrl-Z are left
  // out because the loop ends there.
  for (size_t i = 0; i < end; ++i) feeds += bytes[i] == '\n';
  EXPECT_EQ(lineCount(), feeds);
  EXPECT_EQ(topLine(), 0);
}

TEST_F(HelpWindow, EachScrollCodeMovesTheTopLineWithinTheText) {
  const int page = 5;
  // Half a line is added so that the page must be rounded down. At a line height of 16 the client
  // area is 88 pixels, and 88 / 16 gives 5 whole lines.
  resizeClient(expectedLineHeight() * page + expectedLineHeight() / 2);
  const int lines = lineCount();
  ASSERT_GT(lines, 2 * page + 2) << "the help text must be longer than two pages for this table";
  struct Row {
    const char* what;
    int from;
    int code;
    int thumb;
    int expected;
  } rows[] = {
      {"line down", 0, SB_LINEDOWN, 0, 1},
      {"line up", 5, SB_LINEUP, 0, 4},
      {"line up at the top stays", 0, SB_LINEUP, 0, 0},
      {"line down at the bottom stays", lines, SB_LINEDOWN, 0, lines},
      {"page down", 1, SB_PAGEDOWN, 0, 1 + page},
      {"page up", 2 * page, SB_PAGEUP, 0, page},
      {"page up near the top clamps", 1, SB_PAGEUP, 0, 0},
      {"page down near the bottom clamps", lines - 1, SB_PAGEDOWN, 0, lines},
      {"thumb position", 0, SB_THUMBPOSITION, 7, 7},
      {"thumb position past the end clamps", 0, SB_THUMBPOSITION, lines + 50, lines},
      {"thumb tracking does not scroll", 3, SB_THUMBTRACK, 9, 3},
      {"top", 9, SB_TOP, 0, 0},
      {"bottom", 2, SB_BOTTOM, 0, lines},
      {"end of scroll does nothing", 4, SB_ENDSCROLL, 0, 4},
  };
  for (const Row& row : rows) {
    // Each row sets its own starting line, so no row depends on the one before. The check that
    // follows keeps a wrong start from being taken for a wrong move.
    scroll(SB_THUMBPOSITION, row.from);
    ASSERT_EQ(topLine(), row.from) << row.what;
    scroll(row.code, row.thumb);
    EXPECT_EQ(topLine(), row.expected) << row.what;
  }
}

TEST_F(HelpWindow, PageIsWhatFitsTheClientHeightBeforeAndAfterAResize) {
  const int lineHeight = expectedLineHeight();
  scroll(SB_PAGEDOWN);
  EXPECT_EQ(topLine(), clientHeight(helpWindow()) / lineHeight) << "as opened";

  // A client area of four and a half lines pages by four.
  resizeClient(lineHeight * 9 / 2);
  // Back to 0 first, so that the next two positions are one and two pages: 4, then 8.
  scroll(SB_TOP);
  scroll(SB_PAGEDOWN);
  EXPECT_EQ(topLine(), 4);
  scroll(SB_PAGEDOWN);
  EXPECT_EQ(topLine(), 8);

  // The scroll bar follows the right edge.
  RECT bar;
  GetWindowRect(scrollBar(), &bar);
  MapWindowPoints(nullptr, helpWindow(), reinterpret_cast<POINT*>(&bar), 2);
  RECT client;
  GetClientRect(helpWindow(), &client);
  EXPECT_EQ(bar.right, client.right);
  EXPECT_EQ(bar.bottom, client.bottom);
}

TEST_F(HelpWindow, ScrollBarKeysScrollAndEscOrEnterLeaveTheWindowOpen) {
  HWND help = helpWindow();
  SetActiveWindow(help);
  SetFocus(help);
  pump();
  ASSERT_EQ(GetFocus(), scrollBar()) << "the focus goes on to the scroll bar";

  // The rows are one run of keys, each starting where the last one stopped, so their order
  // matters. With 40 lines and a page of 10 the top line goes 1, 2, 12, 11, 40, 30, 0, and stays
  // at 0 for Escape and Enter.
  const int lines = lineCount();
  const int page = clientHeight(help) / expectedLineHeight();
  struct Row {
    const char* key;
    WPARAM vk;
    int expected;
  } rows[] = {
      {"Down", VK_DOWN, 1},         {"Down", VK_DOWN, 2},   {"Page Down", VK_NEXT, 2 + page},
      {"Up", VK_UP, 1 + page},      {"End", VK_END, lines}, {"Page Up", VK_PRIOR, lines - page},
      {"Home", VK_HOME, 0},         {"Escape", VK_ESCAPE, 0}, {"Enter", VK_RETURN, 0},
  };
  for (const Row& row : rows) {
    // The keys are posted, not sent, so that they pass through IsDialogMessageA in pump, where a
    // dialog turns Escape and Enter into commands.
    PostMessageA(GetFocus(), WM_KEYDOWN, row.vk, 1);
    PostMessageA(GetFocus(), WM_KEYUP, row.vk, 0xC0000001);
    pump();
    ASSERT_EQ(helpWindow(), help) << row.key;
    EXPECT_TRUE(IsWindowVisible(help)) << row.key;
    EXPECT_EQ(topLine(), row.expected) << row.key;
  }
}

TEST(HelpWindowLifetime, CloseClearsTheHandleAndReopeningStartsAtTheTop) {
  openHelpWindow(owner());
  pump();
  HWND first = helpWindow();
  ASSERT_NE(first, nullptr);
  scroll(SB_THUMBPOSITION, 10);
  ASSERT_EQ(topLine(), 10);

  closeHelp();
  EXPECT_EQ(helpWindow(), nullptr);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(owner())) << "closing help leaves its owner alone";

  openHelpWindow(owner());
  pump();
  ASSERT_NE(helpWindow(), nullptr);
  EXPECT_EQ(topLine(), 0);
  // The bar alone could read 0 while an old top line was still stored. One step shows the
  // difference: 1 from a fresh start, 11 if the 10 had been kept.
  scroll(SB_LINEDOWN);
  EXPECT_EQ(topLine(), 1) << "the top line starts again from 0, not from the old window's";
  closeHelp();
}

// Adds one to the int behind `count` for each window with the help caption. An empty caption is
// passed over before the comparison, and TRUE keeps the enumeration going.
BOOL CALLBACK countHelpWindows(HWND window, LPARAM count) {
  char caption[64];
  if (IsWindow(window) && GetWindowTextA(window, caption, sizeof caption) > 0 &&
      lstrcmpA(caption, "Zarvo Help") == 0)
    ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST(HelpWindowLifetime, SecondHelpBringsTheOpenWindowToTheFront) {
  openHelpWindow(owner());
  pump();
  HWND first = helpWindow();
  ASSERT_NE(first, nullptr);
  scroll(SB_THUMBPOSITION, 6);

  // Something else becomes active, then Help is asked for again.
  HWND other = CreateWindowA("STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 200, 200, 80,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Takes activation away from the help window, so that finding it active later proves the second
  // call brought it forward.
  SetActiveWindow(other);
  pump();
  ASSERT_EQ(GetActiveWindow(), other);

  openHelpWindow(owner());
  pump();
  EXPECT_EQ(helpWindow(), first);
  EXPECT_EQ(GetActiveWindow(), first);
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), countHelpWindows, reinterpret_cast<LPARAM>(&count));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(topLine(), 6) << "the same window, still where it was";

  // A minimized help window comes back too.
  ShowWindow(first, SW_MINIMIZE);
  pump();
  openHelpWindow(owner());
  pump();
  EXPECT_FALSE(IsIconic(first));
  EXPECT_EQ(GetActiveWindow(), first);

  closeHelp();
  DestroyWindow(other);
  pump();
}

TEST(HelpWindowLifetime, DestroyingTheOwnerClosesTheHelpWindowAndClearsTheHandle) {
  // This test destroys its owner window, so it makes one of its own; the shared owner() is created
  // once and has to survive for other tests.
  HWND main = CreateWindowA("STATIC", "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  openHelpWindow(main);
  pump();
  HWND help = helpWindow();
  ASSERT_NE(help, nullptr);
  DestroyWindow(main);
  pump();
  EXPECT_FALSE(IsWindow(help));
  EXPECT_EQ(helpWindow(), nullptr);
}

TEST(HelpText, IsCrLfTextEndedByCtrlZCoveringEachPoint) {
  TextResource text;
  ASSERT_TRUE(loadTextResource("HELPTEXT", text));
  std::string bytes(text.data, text.size);
  releaseTextResource(text);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\x1a');
  std::string body = bytes.substr(0, bytes.size() - 1);
  EXPECT_EQ(body.find('\0'), std::string::npos);
  // Checks the pairing from both sides, since either check alone would miss a lone character of
  // the other kind. The index tests keep the neighbour inside the text.
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\n') {
      EXPECT_TRUE(i > 0 && body[i - 1] == '\r') << "bare LF at " << i;
    } else if (body[i] == '\r') {
      EXPECT_TRUE(i + 1 < body.size() && body[i + 1] == '\n') << "bare CR at " << i;
    }
  }
  EXPECT_EQ(body.substr(body.size() - 2), "\r\n");

  // Wrapped lines are joined so that a phrase split across lines still counts.
  std::string flat;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\r') continue;
    // The line feed becomes one space and the carriage return is dropped, so "Edit\r\ncommand" is
    // found as "Edit command".
    flat += body[i] == '\n' ? ' ' : body[i];
  }
  for (const char* point :
       {"double-click", "arrow keys", "Enter", "Shift+Enter starts it minimized",
        "Ctrl+Enter starts it maximized", "ZARVO.INI", "Notepad", "Edit command", "format of WIN.INI",
        "[menu name]", "Application One=file1.exe, command line", "Menu Option=...",
        "must be named [Zarvo]", "top level menu", "block named [Menu Option]", "four levels"})
    EXPECT_NE(flat.find(point), std::string::npos) << point;
}

}  // namespace
}  // namespace zarvo
