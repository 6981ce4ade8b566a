// The help window under Wine: the real "HelpBox" template and "HELPTEXT" resource, driven
// with real messages. Cases that need a different help text run in a copy of this test
// program whose resource was replaced or removed.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "fixture.h"
#include "platform/resources.h"
#include "resource.h"
#include "ui/help_window.h"

namespace zarvo {
namespace {

// The help window's state, as the main window's state holds it.
HelpWindow& helpState() {
  // Made on first use and kept until the program ends, so the window can still reach its state
  // while it is being destroyed. The tests share it, and each must leave the window closed for the
  // next.
  static HelpWindow state;
  return state;
}
// Reads the handle from the state passed to openHelpWindow, so a null here means that the state
// was cleared, not merely that the window is gone.
HWND helpWindow() { return helpState().window; }

HWND owner() {
  static HWND window = CreateWindowA("STATIC", "zarvo-help-owner", WS_OVERLAPPEDWINDOW, 300, 10, 200, 100,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  return window;
}

// Delivers what is waiting and returns without blocking. Keys go to IsDialogMessageA first, which
// dispatches what it takes; the `continue` keeps such a message from being handled twice. The
// handle is looked up for each message because the window may close partway through.
void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (helpWindow() != nullptr && IsDialogMessageA(helpWindow(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The lookup starts from the current window each time, so the bar of a reopened window is found
// and no old handle is kept.
HWND scrollBar() { return GetDlgItem(helpWindow(), IDC_HELP_SCROLL); }
int topLine() { return GetScrollPos(scrollBar(), SB_CTL); }
// Takes the line count from the top of the scroll range, the same value SB_BOTTOM moves to.
int lineCount() {
  int low = -1, high = -1;
  GetScrollRange(scrollBar(), SB_CTL, &low, &high);
  return high;
}

// Imitates the notice a scroll bar control gives its parent, with the code in the low word and the
// thumb in the high word. The call is handled before it returns, so no pump is needed before
// reading the position.
void scroll(int code, int thumb = 0) {
  SendMessageA(helpWindow(), WM_VSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(scrollBar()));
}

// The line height the window must use: the variable-pitch stock font's height and leading.
int expectedLineHeight() {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  // The DC gets its earlier font back before it is released. The font itself is a stock object and
  // is not deleted.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

int clientHeight(HWND window) {
  RECT client;
  // A client rectangle starts at 0, 0, so its bottom is its height.
  GetClientRect(window, &client);
  return client.bottom;
}

// Gives the help window a client area of `height` pixels.
void resizeClient(int height) {
  RECT frame = {0, 0, 200, height};
  // Turns the wanted client size into an outer size for the window's own style, with no menu. The
  // position is left alone by SWP_NOMOVE, so only the differences of the rectangle are used.
  AdjustWindowRectEx(&frame, GetWindowLongA(helpWindow(), GWL_STYLE), FALSE, 0);
  SetWindowPos(helpWindow(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
  pump();
  // ASSERT_EQ returns from the function it stands in, so this helper has to return void.
  ASSERT_EQ(clientHeight(helpWindow()), height);
}

// Closes the window as its system menu's Close does.
void closeHelp() {
  // With no window open nothing is sent, so a test may close the window itself and TearDown may
  // call this again.
  if (helpWindow() != nullptr) SendMessageA(helpWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  pump();
}

class HelpWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    openHelpWindow(owner(), helpState());
    pump();
    ASSERT_NE(helpWindow(), nullptr);
  }
  void TearDown() override { closeHelp(); }
};

TEST_F(HelpWindow, TemplateIsASizableCaptionedPopupWithTheScrollBarAtTheRight) {
  HWND help = helpWindow();
  char caption[64];
  GetWindowTextA(help, caption, sizeof caption);
  EXPECT_STREQ(caption, "Zarvo Help");
  LONG style = GetWindowLongA(help, GWL_STYLE);
  // Each value is compared with its whole mask because WS_CAPTION covers two bits. The casts give
  // the list one signed type to match `style`.
  for (LONG bit : {LONG(WS_POPUP), LONG(WS_VISIBLE), LONG(WS_CAPTION), LONG(WS_SYSMENU), LONG(WS_THICKFRAME)})
    EXPECT_EQ(style & bit, bit) << std::hex << bit;
  EXPECT_EQ(GetWindow(help, GW_OWNER), owner());

  RECT expected = {7, 14, 181, 158};  // position, then size, in dialog units
  // Converts the corners from dialog units in place. Only right and bottom, which hold the size,
  // are compared below.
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
  MapWindowPoints(nullptr, help, reinterpret_cast<POINT*>(&bar), 2);
  int width = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(bar.left, client.right - width);
  EXPECT_EQ(bar.right, client.right);
  EXPECT_EQ(bar.top, 0);
  EXPECT_EQ(bar.bottom, client.bottom);
}

TEST_F(HelpWindow, CaptionShowsZarvosIcon) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HICON big = LoadIconA(instance, "Zarvo");
  // The window's icons are compared by handle, which works because shared icons of the same name
  // and size are loaded once and give the same handle again.
  HANDLE small = LoadImageA(instance, "Zarvo", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                            GetSystemMetrics(SM_CYSMICON), LR_SHARED);
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(helpWindow(), WM_GETICON, ICON_BIG, 0)), big);
  EXPECT_EQ(reinterpret_cast<HANDLE>(SendMessageA(helpWindow(), WM_GETICON, ICON_SMALL, 0)), small);
}

TEST_F(HelpWindow, LineCountIsTheLineFeedsBeforeTheCtrlZ) {
  // The expected number comes from the resource itself, so the help text can be edited without
  // changing this test.
  std::string bytes = fixture::textResource("HELPTEXT");
  ASSERT_FALSE(bytes.empty());
  size_t end = bytes.find('\x1a');
  ASSERT_NE(end, std::string::npos);
  int feeds = 0;
  for (size_t i = 0; i < end; ++i) feeds += bytes[i] == '\n';
  EXPECT_EQ(lineCount(), feeds);
  EXPECT_EQ(topLine(), 0);
}

TEST_F(HelpWindow, EachScrollCodeMovesTheTopLineWithinTheText) {
  const int page = 5;
  resizeClient(expectedLineHeight() * page + expectedLineHeight() / 2);
  const int lines = lineCount();
  // The rows start at lines up to 10 and expect full page moves of 5, so a shorter text would
  // clamp moves that are meant to be free.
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
  // Without this the position left from the first size would be added to the result.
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
  // The focus is given to the dialog on purpose: the check below shows that it hands the focus on,
  // which the arrow keys depend on.
  SetFocus(help);
  pump();
  ASSERT_EQ(GetFocus(), scrollBar()) << "the focus goes on to the scroll bar";

  // Expected values build on one another, so a new row must allow for the line the previous one
  // left. End goes to the line count itself, and Page Up from there to one page less.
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
    PostMessageA(GetFocus(), WM_KEYDOWN, row.vk, 1);
    // In the key-up lParam the repeat count is 1 and bits 30 and 31 say that the key was down and
    // is now released.
    PostMessageA(GetFocus(), WM_KEYUP, row.vk, 0xC0000001);
    pump();
    ASSERT_EQ(helpWindow(), help) << row.key;
    EXPECT_TRUE(IsWindowVisible(help)) << row.key;
    EXPECT_EQ(topLine(), row.expected) << row.key;
  }
}

TEST(HelpWindowLifetime, CloseClearsTheHandleAndReopeningStartsAtTheTop) {
  openHelpWindow(owner(), helpState());
  pump();
  HWND first = helpWindow();
  ASSERT_NE(first, nullptr);
  scroll(SB_THUMBPOSITION, 10);
  ASSERT_EQ(topLine(), 10);

  closeHelp();
  EXPECT_EQ(helpWindow(), nullptr);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(owner())) << "closing help leaves its owner alone";

  openHelpWindow(owner(), helpState());
  pump();
  ASSERT_NE(helpWindow(), nullptr);
  EXPECT_EQ(topLine(), 0);
  // Shows that the stored top line was reset and not just the bar: a kept 10 would give 11 here.
  scroll(SB_LINEDOWN);
  EXPECT_EQ(topLine(), 1) << "the top line starts again from 0, not from the old window's";
  closeHelp();
}

// Also used by the child test to tell whether a window exists apart from what the state says.
// `count` carries a pointer to the caller's int.
BOOL CALLBACK countHelpWindows(HWND window, LPARAM count) {
  char caption[64];
  if (IsWindow(window) && GetWindowTextA(window, caption, sizeof caption) > 0 &&
      lstrcmpA(caption, "Zarvo Help") == 0)
    ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST(HelpWindowLifetime, SecondHelpBringsTheOpenWindowToTheFront) {
  openHelpWindow(owner(), helpState());
  pump();
  HWND first = helpWindow();
  ASSERT_NE(first, nullptr);
  scroll(SB_THUMBPOSITION, 6);

  // Something else becomes active, then Help is asked for again.
  HWND other = CreateWindowA("STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 200, 200, 80,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetActiveWindow(other);
  pump();
  ASSERT_EQ(GetActiveWindow(), other);

  openHelpWindow(owner(), helpState());
  pump();
  EXPECT_EQ(helpWindow(), first);
  EXPECT_EQ(GetActiveWindow(), first);
  int count = 0;
  // Looks at the thread's top-level windows, so a second help window would be counted even if the
  // state held only one handle.
  EnumThreadWindows(GetCurrentThreadId(), countHelpWindows, reinterpret_cast<LPARAM>(&count));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(topLine(), 6) << "the same window, still where it was";

  // A minimized help window comes back too.
  ShowWindow(first, SW_MINIMIZE);
  pump();
  openHelpWindow(owner(), helpState());
  pump();
  EXPECT_FALSE(IsIconic(first));
  EXPECT_EQ(GetActiveWindow(), first);

  // The help window goes first, then the window that competed with it, so neither is left for
  // later tests.
  closeHelp();
  DestroyWindow(other);
  pump();
}

TEST(HelpWindowLifetime, DestroyingTheOwnerClosesTheHelpWindowAndClearsTheHandle) {
  HWND main = CreateWindowA("STATIC", "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  openHelpWindow(main, helpState());
  pump();
  HWND help = helpWindow();
  ASSERT_NE(help, nullptr);
  // Windows destroys owned windows along with their owner, so no close message is sent to the help
  // window here. The handle must be cleared on this path too.
  DestroyWindow(main);
  pump();
  EXPECT_FALSE(IsWindow(help));
  EXPECT_EQ(helpWindow(), nullptr);
}

// Help texts other than the real one, each in a copy of this program whose HELPTEXT was
// replaced or left out; the copy runs the child test (registered only there) and reports by
// its exit code.
constexpr const char* kChildVariable = "ZARVO_HELP_EXPECT";

bool isHelpText(LPCSTR type, LPCSTR name) {
  // A type or name may be an integer id in place of a pointer, so both are tested before either is
  // read as a string.
  return !IS_INTRESOURCE(type) && !IS_INTRESOURCE(name) && lstrcmpiA(type, "TEXT") == 0 &&
         lstrcmpiA(name, "HELPTEXT") == 0;
}

// Copies every resource but the help text into the update (Wine cannot delete one).
struct CopyAll {
  HANDLE update;
  bool ok = true;
};
BOOL CALLBACK copyLanguage(HMODULE module, LPCSTR type, LPCSTR name, WORD language, LONG_PTR param) {
  auto* copy = reinterpret_cast<CopyAll*>(param);
  // Leaves the help text out of the copy; TRUE goes on to the next resource.
  if (isHelpText(type, name)) return TRUE;
  HRSRC found = FindResourceExA(module, type, name, language);
  void* data = found ? LockResource(LoadResource(module, found)) : nullptr;
  // The update is tried before the old `ok` is looked at, so one failure does not stop later
  // copies, yet `ok` can never turn true again.
  copy->ok = data != nullptr &&
             UpdateResourceA(copy->update, type, name, language, data, SizeofResource(module, found)) &&
             copy->ok;
  return TRUE;
}
// Middle step of the walk from types to names to languages; `param` carries the same CopyAll down
// to copyLanguage.
BOOL CALLBACK copyName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param) {
  EnumResourceLanguagesA(module, type, name, copyLanguage, param);
  return TRUE;
}
BOOL CALLBACK copyType(HMODULE module, LPSTR type, LONG_PTR param) {
  EnumResourceNamesA(module, type, copyName, param);
  return TRUE;
}

// Runs the child test in a copy whose help text is `text`, or has none when it is null.
DWORD runWithHelpText(const std::string& name, const std::string* text, const char* expect) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string copy = fixture::freshDirectory("help-" + name) + "\\variant.exe";
  // Codes 100 to 105 name the step that failed here; any other value is the child's exit code,
  // with 0 for a pass.
  if (!CopyFileA(self, copy.c_str(), FALSE)) return 100;

  // With no text the copy's resources are all dropped at the start and CopyAll puts back the rest;
  // with a text they are kept and one is written over.
  HANDLE update = BeginUpdateResourceA(copy.c_str(), text == nullptr);
  if (update == nullptr) return 101;
  bool ok;
  if (text == nullptr) {
    CopyAll all{update};
    // The null module is this running program, the file the copy was made from.
    EnumResourceTypesA(nullptr, copyType, reinterpret_cast<LONG_PTR>(&all));
    ok = all.ok;
  } else {
    ok = UpdateResourceA(update, "TEXT", "HELPTEXT", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                         const_cast<char*>(text->data()), static_cast<DWORD>(text->size()));
  }
  // Ending the update writes the file, or discards the changes when something failed. The copy can
  // be started only after this.
  if (!EndUpdateResourceA(update, !ok) || !ok) return 102;

  // The child inherits the variable when it is created, and its presence makes the child register
  // its test. It is cleared right after, so it does not reach processes started later.
  SetEnvironmentVariableA(kChildVariable, expect);
  std::string report = copy + ".xml";
  std::string command = "\"" + copy + "\" --gtest_filter=HelpTextChild.* --gtest_output=xml:" + report;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &startup, &process);
  SetEnvironmentVariableA(kChildVariable, nullptr);
  if (!started) return 103;
  // After a minute the wait gives up; a child still running then reports STILL_ACTIVE, which is
  // not 0 and so fails the row.
  WaitForSingleObject(process.hProcess, 60000);
  DWORD exitCode = 104;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // An exit code of 0 alone would also be a child that ran no test.
  std::string xml = fixture::readFile(report);
  if (exitCode == 0 && xml.find("tests=\"1\" failures=\"0\"") == std::string::npos) return 105;
  return exitCode;
}

TEST(HelpTextVariants, LineCountStopsAtTheFirstEndAndAMissingTextIsMessageFour) {
  struct Row {
    const char* name;
    std::string text;
    bool missing;
    const char* expect;  // line count, or "missing"
  } rows[] = {
      {"missing", "", true, "missing"},
      {"nul", std::string("one\r\ntwo\r\n\0three\r\nfour\r\n\x1a", 25), false, "2"},
      {"ctrlz", "one\nbare feeds\n\x1a\r\nafter the end\r\n", false, "2"},
      {"unended", "no end mark and no line feed", false, "0"},
  };
  // The "nul" row passes its length of 25 so that the zero byte does not cut the string; two line
  // feeds come before that byte and two after, and 2 is expected. "ctrlz" counts bare line feeds
  // as lines, and "unended" has none, giving 0.
  for (const Row& row : rows)
    EXPECT_EQ(runWithHelpText(row.name, row.missing ? nullptr : &row.text, row.expect), 0u) << row.name;
}

// The copy's side: opens the help window and checks it against the expectation.
class OpenWithTheReplacedText : public ::testing::Test {
 public:
  explicit OpenWithTheReplacedText(std::string expect) : expect_(std::move(expect)) {}
  void TestBody() override {
    // Set up before the window opens, because a missing text brings up a message box that needs an
    // answer.
    fixture::answerNextBox(IDOK);
    openHelpWindow(owner(), helpState());
    pump();
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countHelpWindows, reinterpret_cast<LPARAM>(&count));
    if (expect_ == "missing") {
      EXPECT_EQ(helpWindow(), nullptr);
      EXPECT_EQ(count, 0) << "the window closed at once";
      EXPECT_EQ(fixture::boxesShown(), 1);
      fixture::Box box = fixture::lastBox();
      EXPECT_EQ(box.caption, "Zarvo");
      EXPECT_EQ(box.text, "Could not load help resource.");
      EXPECT_TRUE(box.exclamationIcon);
      // There is no window to measure or close in this case.
      return;
    }
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(fixture::boxesShown(), 0);
    EXPECT_EQ(lineCount(), std::atoi(expect_.c_str()));
    // The last position must equal the line count, even when that is 0 and nothing can scroll.
    scroll(SB_BOTTOM);
    EXPECT_EQ(topLine(), std::atoi(expect_.c_str()));
    UpdateWindow(helpWindow());  // paints the text up to its end
    closeHelp();
    EXPECT_EQ(helpWindow(), nullptr);
  }

 private:
  std::string expect_;
};

// Runs while the program's globals are set up, before the tests are started, so the registration
// is in time. In the parent the variable is unset and nothing is registered. The expectation is
// copied into the lambda, since the test object is made later.
const bool kChildRegistered = [] {
  const char* expect = std::getenv(kChildVariable);
  if (expect == nullptr) return false;
  std::string value = expect;
  ::testing::RegisterTest("HelpTextChild", "OpenWithTheReplacedText", nullptr, nullptr, __FILE__, __LINE__,
                          [value]() -> ::testing::Test* { return new OpenWithTheReplacedText(value); });
  return true;
}();

TEST(HelpText, IsCrLfTextEndedByCtrlZCoveringEachPoint) {
  std::string bytes = fixture::textResource("HELPTEXT");
  ASSERT_FALSE(bytes.empty());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\x1a');
  std::string body = bytes.substr(0, bytes.size() - 1);
  EXPECT_EQ(body.find('\0'), std::string::npos);
  // Each line feed must follow a carriage return and each carriage return must precede a line
  // feed, so the two checks together allow only whole pairs.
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
    flat += body[i] == '\n' ? ' ' : body[i];
  }
  // The phrases are matched exactly, with case and single spaces, so rewording the help text means
  // changing this list as well.
  for (const char* point :
       {"double-click", "arrow keys", "Enter", "Shift+Enter starts it minimized",
        "Ctrl+Enter starts it maximized", "ZARVO.INI", "Notepad", "Edit command", "format of WIN.INI",
        "[menu name]", "Application One=file1.exe, command line", "Menu Option=...",
        "must be named [Zarvo]", "top level menu", "block named [Menu Option]", "four levels",
        "A name with spaces or commas goes in quotes: \"C:\\Program Files\\App\\app.exe\".",
        "%NAME% stands for the environment variable NAME", "the system's Notepad",
        "A batch file (.BAT or .CMD) gets its file whole", "! or a quote is not started"})
    EXPECT_NE(flat.find(point), std::string::npos) << point;
}

}  // namespace
}  // namespace zarvo
