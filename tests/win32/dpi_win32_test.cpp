// Zarvo at the DPI the prefix is set to (HKCU\Control Panel\Desktop LogPixels): the list's
// rows, the whole-row rule, a DPI change sent as the system sends it, the dialogs' texts
// against their controls, the help window's lines, a name in Japanese and the wheel.
// scripts/dpi.sh runs these at 96, 120, 144 and 192 DPI; the Wine tier runs them at 96.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/late_bound.h"
#include "ui/dpi.h"
#include "settings/settings.h"
#include "ui/about.h"
#include "ui/help_window.h"
#include "ui/options_dialog.h"

namespace zarvo::ui_test {
namespace {

// The DPI the prefix asks for, read where the system reads it; 96 when not set.
UINT prefixDpi() {
  DWORD value = 0, size = sizeof value;
  if (RegGetValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", "LogPixels", RRF_RT_REG_DWORD,
                   nullptr, &value, &size) == ERROR_SUCCESS && value != 0)
    return value;
  return 96;
}

using DpiForWindow = UINT(WINAPI*)(HWND);
using ParametersForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

// The height of a row of the bold message font at `dpi`, measured here from the system's own
// metrics for that DPI: what a list box in the UI font needs.
int boldMessageFontHeight(UINT dpi) {
  auto forDpi = zarvo::lateBound<ParametersForDpi>("user32.dll", "SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics = {};  // the per-DPI call fills the wide form
  metrics.cbSize = sizeof metrics;
  if (forDpi == nullptr || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
    return 0;
  metrics.lfMessageFont.lfWeight = FW_BOLD;
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  const int height = zarvo::fontMetrics(font).tmHeight;
  DeleteObject(font);
  return height;
}

int rowHeight(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)); }

using MetricsForDpi = int(WINAPI*)(int, UINT);

// The small-icon size at `dpi`, from the system's own metric for that DPI.
int smallIconFor(UINT dpi) {
  auto forDpi = zarvo::lateBound<MetricsForDpi>("user32.dll", "GetSystemMetricsForDpi");
  return forDpi != nullptr ? forDpi(SM_CXSMICON, dpi) : 0;
}

// Rows of a list in the UI font at `dpi` are in proportion to those at 96, within 1 px; with
// icons, rows are as tall as the small icon at `dpi` where the font is shorter.
void expectRowsFor(HWND list, UINT dpi, const char* when, bool icons = true) {
  const int at96 = boldMessageFontHeight(96);
  ASSERT_GT(at96, 0);
  const int text = MulDiv(at96, static_cast<int>(dpi), 96);
  const int icon = smallIconFor(dpi);
  ASSERT_GT(icon, 0);
  EXPECT_NEAR(rowHeight(list), icons ? std::max(text, icon) : text, 1)
      << when << " at " << dpi << " DPI (96: " << at96 << ")";
}

void expectWholeRows(HWND window, HWND list, const char* when) {
  RECT client, listClient;
  GetClientRect(window, &client);
  GetClientRect(list, &listClient);
  const int row = rowHeight(list);
  ASSERT_GT(row, 0);
  EXPECT_EQ(listClient.bottom % row, 0) << when << ": a partial row shows";
  EXPECT_EQ(listClient.bottom, client.bottom) << when << ": the window ends under the last row";
}

constexpr const char* kMenu = "[Zarvo]\r\nOne=rec.exe\r\nTwo=rec.exe\r\nThree=rec.exe\r\n";

class AtPrefixDpi : public MainWindowTest {
 protected:
  void SetUp() override {
    useDirectory("dpi");
    fixture::writeFile(menuPath, kMenu);
  }
};

TEST_F(AtPrefixDpi, WindowIsDrawnAtThePrefixDpiInRowsOfItsUiFont) {
  create();
  auto dpiFor = zarvo::lateBound<DpiForWindow>("user32.dll", "GetDpiForWindow");
  ASSERT_NE(dpiFor, nullptr);
  const UINT dpi = prefixDpi();
  EXPECT_EQ(dpiFor(window), dpi) << "the manifest's DPI awareness";
  EXPECT_EQ(state.dpi, dpi);
  expectRowsFor(list, dpi, "the first size");
  expectWholeRows(window, list, "the first size");
  EXPECT_EQ(listItems(list), (std::vector<std::string>{"One", "Two", "Three"}));

  // A resize by the border snaps again to the same rows.
  RECT r;
  GetWindowRect(window, &r);
  MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top + rowHeight(list) / 2 + 1, TRUE);
  pump();
  expectWholeRows(window, list, "a resize");
}

// WM_DPICHANGED as the system sends it when the window moves to a monitor of another scale:
// the font for the new DPI, the suggested rectangle, whole rows of the new height, the list
// not loaded again, and the font before freed.
TEST_F(AtPrefixDpi, DpiChangeTakesTheSuggestedRectangleAndTheNewDpisRows) {
  create();
  const UINT dpi = prefixDpi();
  const HFONT before = state.listFont;
  for (UINT next : {dpi * 2, dpi}) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("added, not from the file"));
    RECT suggested = {40, 30, 40 + 300, 30 + 200};
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(next, next), reinterpret_cast<LPARAM>(&suggested));
    pump();
    EXPECT_EQ(state.dpi, next);
    expectRowsFor(list, next, "after WM_DPICHANGED");
    // Whole rows. Wine draws the frame at its own DPI whatever the message said, so the
    // window may end a frame's difference below the last row, never a row.
    RECT client, listClient;
    GetClientRect(window, &client);
    GetClientRect(list, &listClient);
    EXPECT_EQ(listClient.bottom % rowHeight(list), 0) << "a partial row shows";
    EXPECT_GE(client.bottom, listClient.bottom);
    EXPECT_LT(client.bottom - listClient.bottom, rowHeight(list)) << "not snapped";
    RECT now;
    GetWindowRect(window, &now);
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    EXPECT_EQ(now.right - now.left, suggested.right - suggested.left);
    EXPECT_LE(now.bottom, suggested.bottom + state.frameHeight) << "snapped to whole rows";
    EXPECT_GT(now.bottom, suggested.bottom - rowHeight(list) - state.frameHeight);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("added, not from the file")),
              3)
        << "the list is loaded at the first size only";
    SendMessageA(list, LB_DELETESTRING, 3, 0);
  }
  EXPECT_NE(state.listFont, before);
  EXPECT_EQ(GetObjectType(before), 0u) << "the font made for the first DPI is freed";
  DestroyWindow(window);
  pump();
  EXPECT_EQ(state.listFont, nullptr);
}

// The pixels of `text` drawn in `font`, black on white, in a bitmap of their own.
std::vector<uint32_t> drawnPixels(HFONT font, const wchar_t* text) {
  constexpr int kWidth = 400, kHeight = 100;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -kHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<uint32_t> pixels;
  if (bitmap == nullptr) {
    DeleteDC(dc);
    ADD_FAILURE() << "no bitmap to draw in";
    return pixels;
  }
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT all = {0, 0, kWidth, kHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, 2, 2, text, lstrlenW(text));
  GdiFlush();
  const auto* p = static_cast<const uint32_t*>(bits);
  pixels.assign(p, p + kWidth * kHeight);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

// A name in Japanese draws in the list's font (the system's font fallback has the
// characters), not as the default character's boxes.
TEST_F(AtPrefixDpi, JapaneseNameDrawsInTheListFont) {
  create();
  const char* name = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語 in UTF-8
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  char back[32] = {};
  SendMessageA(list, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(back));
  EXPECT_STREQ(back, name);

  const HFONT font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
  const TEXTMETRICW tm = zarvo::fontMetrics(font, list);
  const wchar_t japanese[] = L"\x65E5\x672C\x8A9E";
  const wchar_t boxes[] = {tm.tmDefaultChar, tm.tmDefaultChar, tm.tmDefaultChar, 0};
  const std::vector<uint32_t> drawn = drawnPixels(font, japanese);
  EXPECT_NE(drawn, drawnPixels(font, boxes)) << "drawn as the default character";
  EXPECT_NE(drawn, drawnPixels(font, L"   ")) << "not drawn at all";
}

// ---- dialogs -------------------------------------------------------------------------------

std::string withoutMnemonic(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '&' && *++p == '\0') break;  // "&&" stands for one '&'
    out += *p;
  }
  return out;
}

// Every static text, radio button and check box of `dialog` is as wide and as tall as its
// text in its own font; the box of a radio button or check box comes out of its width.
void expectTextsFit(HWND dialog, const char* name) {
  const UINT dpi = prefixDpi();
  const int box = GetSystemMetrics(SM_CXMENUCHECK) + MulDiv(4, static_cast<int>(dpi), 96);
  int checked = 0;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    char cls[32] = {}, text[128] = {};
    GetClassNameA(child, cls, sizeof cls);
    GetWindowTextA(child, text, sizeof text);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    int reserve = 0;
    if (lstrcmpiA(cls, "Static") == 0) {
      if ((style & SS_TYPEMASK) == SS_ICON) continue;
    } else if (lstrcmpiA(cls, "Button") == 0) {
      const LONG type = style & BS_TYPEMASK;
      if (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON || type == BS_AUTOCHECKBOX ||
          type == BS_CHECKBOX)
        reserve = box;
      else if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)
        continue;  // the group box's caption sits on its frame
      else
        reserve = 2 * MulDiv(3, static_cast<int>(dpi), 96);  // a push button's edges
    } else {
      continue;
    }
    const std::string shown = withoutMnemonic(text);
    HDC dc = GetDC(child);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)));
    SIZE extent = {};
    GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(child, dc);
    RECT client;
    GetClientRect(child, &client);
    EXPECT_LE(extent.cx + reserve, client.right)
        << name << " \"" << shown << "\" at " << dpi << " DPI is clipped in width";
    EXPECT_LE(extent.cy, client.bottom)
        << name << " \"" << shown << "\" at " << dpi << " DPI is clipped in height";
    ++checked;
  }
  EXPECT_GE(checked, 5) << name << ": its texts were found";
}

// The dialog font follows the DPI: a line of it is in proportion to the list's bold font.
void expectDialogFontForDpi(HWND dialog, const char* name) {
  const TEXTMETRICW tm =
      zarvo::fontMetrics(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), dialog);
  EXPECT_NEAR(tm.tmHeight, boldMessageFontHeight(prefixDpi()), 2 + static_cast<int>(prefixDpi()) / 96)
      << name << ": its font is not made for " << prefixDpi() << " DPI";
}

TEST(DialogsAtPrefixDpi, OptionsAndAboutTextsFitTheirControls) {
  Settings settings;
  int16_t pending = kShowNormal;
  OptionsTarget target{settings, pending};
  registerDialogControls();
  HWND options = CreateDialogParamA(GetModuleHandleA(nullptr), "OptBox", nullptr, optionsDialogProc,
                                    reinterpret_cast<LPARAM>(&target));
  ASSERT_NE(options, nullptr);
  expectDialogFontForDpi(options, "Options");
  expectTextsFit(options, "Options");
  DestroyWindow(options);

  HWND about = CreateDialogParamA(GetModuleHandleA(nullptr), "AboutBox", nullptr, aboutDialogProc, 0);
  ASSERT_NE(about, nullptr);
  expectDialogFontForDpi(about, "About");
  expectTextsFit(about, "About");
  DestroyWindow(about);
}

// ---- the help window ------------------------------------------------------------------------

class HelpAtPrefixDpi : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = CreateWindowA("STATIC", "zarvo-dpi-owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                          nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    openHelpWindow(owner, help);
    ASSERT_NE(help.window, nullptr);
    pumpAll();
  }
  void TearDown() override {
    if (help.window != nullptr) DestroyWindow(help.window);
    DestroyWindow(owner);
    pumpAll();
  }
  static void pumpAll() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  HWND owner = nullptr;
  HelpWindow help;
};

// The text is in the UI font for the window's DPI, and wrapped to the window's width: its
// lines fit between the margins and fill most of that width (no narrow column).
TEST_F(HelpAtPrefixDpi, LinesAreInTheDpisFontAndFitTheWindowsWidth) {
  HDC dc = GetDC(help.window);
  HGDIOBJ old = SelectObject(dc, help.font);
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  EXPECT_EQ(help.lineHeight, tm.tmHeight + tm.tmExternalLeading);
  EXPECT_NEAR(tm.tmHeight, MulDiv(boldMessageFontHeight(96), static_cast<int>(prefixDpi()), 96), 2)
      << "the help text's font is not made for " << prefixDpi() << " DPI";

  RECT client;
  GetClientRect(help.window, &client);
  const int width = client.right - 2 * help.margin - help.scrollBarWidth;
  ASSERT_GT(width, 0);
  RECT laid = {0, 0, width, 0};
  DrawTextA(dc, help.text.data, help.textLength, &laid,
            DT_CALCRECT | DT_WORDBREAK | DT_EXTERNALLEADING);
  SelectObject(dc, old);
  ReleaseDC(help.window, dc);
  EXPECT_LE(laid.right, width) << "a line is wider than the window";
  EXPECT_GE(laid.right, width * 3 / 4) << "the text wraps in a narrow column";
  // About as many characters a line at every DPI: the window and its font scale together.
  const int perLine = width / tm.tmAveCharWidth;
  EXPECT_GE(perLine, 30);
  EXPECT_LE(perLine, 60);
}

// Moved to a monitor of twice the scale: the text's font and line height for that DPI, the
// suggested rectangle, the scroll bar at its right edge; the font before is freed, and the
// last one when the window closes.
TEST_F(HelpAtPrefixDpi, DpiChangeMakesTheTextsFontForTheNewDpi) {
  const HFONT before = help.font;
  const int lineBefore = help.lineHeight;
  const UINT next = prefixDpi() * 2;
  RECT suggested = {20, 10, 20 + 500, 10 + 400};
  SendMessageA(help.window, WM_DPICHANGED, MAKEWPARAM(next, next), reinterpret_cast<LPARAM>(&suggested));
  pumpAll();
  EXPECT_EQ(help.dpi, next);
  EXPECT_NEAR(help.lineHeight, 2 * lineBefore, 2);
  EXPECT_EQ(GetObjectType(before), 0u) << "the font made for the first DPI is freed";
  RECT now, client, bar;
  GetWindowRect(help.window, &now);
  EXPECT_EQ(now.left, suggested.left);
  EXPECT_EQ(now.right - now.left, suggested.right - suggested.left);
  GetClientRect(help.window, &client);
  GetWindowRect(help.scrollBar, &bar);
  MapWindowPoints(nullptr, help.window, reinterpret_cast<POINT*>(&bar), 2);
  EXPECT_EQ(bar.right, client.right);
  EXPECT_EQ(bar.bottom, client.bottom);
  EXPECT_EQ(help.clientHeight, client.bottom);

  const HFONT last = help.font;
  DestroyWindow(help.window);
  pumpAll();
  EXPECT_EQ(help.window, nullptr);
  EXPECT_EQ(GetObjectType(last), 0u) << "the help window's font outlives it";
}

// The wheel scrolls the text by the system's lines a notch, in lines of the text, within
// 0 ... the line count; part notches add up.
TEST_F(HelpAtPrefixDpi, MouseWheelScrollsInLinesOfTheText) {
  UINT perNotch = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
  ASSERT_GT(perNotch, 0u);
  ASSERT_GT(help.lineCount, static_cast<int16_t>(2 * perNotch));
  const int16_t end = help.lineCount;
  auto wheel = [&](HWND to, int delta) {
    SendMessageA(to, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<int16_t>(delta))),
                 MAKELPARAM(10, 10));
    pumpAll();
  };
  struct Step {
    int delta;
    int top;
  } steps[] = {
      {WHEEL_DELTA, 0},                              // up at the top: stays
      {-WHEEL_DELTA, static_cast<int>(perNotch)},    // one notch down
      {-WHEEL_DELTA / 2, static_cast<int>(perNotch) + static_cast<int>(perNotch) / 2},
      {-WHEEL_DELTA / 2, 2 * static_cast<int>(perNotch)},  // two halves make a notch
      {WHEEL_DELTA, static_cast<int>(perNotch)},
      {-100 * WHEEL_DELTA, end},                     // never past the line count
      {100 * WHEEL_DELTA, 0},
  };
  for (const Step& step : steps) {
    wheel(help.window, step.delta);
    EXPECT_EQ(help.topLine, step.top) << "after a turn of " << step.delta;
    EXPECT_EQ(GetScrollPos(help.scrollBar, SB_CTL), step.top);
  }
  // The wheel reaches the window when its scroll bar has the focus, as it has.
  wheel(help.scrollBar, -WHEEL_DELTA);
  EXPECT_EQ(help.topLine, static_cast<int>(perNotch));
}

}  // namespace
}  // namespace zarvo::ui_test
