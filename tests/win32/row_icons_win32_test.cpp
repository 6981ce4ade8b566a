// The icons before the rows, on the real main window: a program's own icon, a document's and
// a batch file's by their kind and the "cannot open" icon told apart by the list's pixels, at the DPI the prefix
// is set to (scripts/dpi.sh runs the *AtPrefixDpi* tests at 96 to 192 DPI); rows drawn as a
// plain list draws them when icons are off; the window answering while the worker is held.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "main_window_fixture.h"
#include "platform/icons.h"
#include "platform/worker.h"
#include "resource.h"
#include "ui/find_line.h"
#include "ui/navigation.h"
#include "ui/row_icons.h"

namespace zarvo::ui_test {
namespace {

// A window's client area as it paints it, 0x00RRGGBB per pixel, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A bitmap of `width` x `height` to draw into; `draw` gets its DC.
template <typename Draw>
Picture drawn(int width, int height, Draw draw) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  draw(dc);
  GdiFlush();
  const auto* words = static_cast<const uint32_t*>(bits);
  picture.pixels.assign(words, words + static_cast<size_t>(width) * height);
  for (uint32_t& p : picture.pixels) p &= 0xFFFFFF;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return picture;
}

Picture capture(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return drawn(client.right, client.bottom, [&](HDC dc) { PrintWindow(window, dc, PW_CLIENTONLY); });
}

uint32_t rgbOf(COLORREF colour) {
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// `icon` drawn at `size` on the window colour, as a row that is not selected has it.
Picture iconPicture(HICON icon, int size) {
  return drawn(size, size, [&](HDC dc) {
    RECT all = {0, 0, size, size};
    HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, &all, window);
    DeleteObject(window);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  });
}

RECT rowRect(HWND list, int row) {
  RECT r = {};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  return r;
}

// Whether `icon` shows somewhere in `row` of `list`, in its first three icon widths.
bool rowShows(const Picture& list, RECT row, const Picture& icon) {
  for (int top = row.top; top + icon.height <= row.bottom; ++top)
    for (int left = row.left; left + icon.width <= std::min<int>(row.right, row.left + 3 * icon.width); ++left) {
      bool same = true;
      for (int y = 0; same && y < icon.height; ++y)
        for (int x = 0; same && x < icon.width; ++x) same = list.at(left + x, top + y) == icon.at(x, y);
      if (same) return true;
    }
  return false;
}

// The pixels of the part of `row` before its text (the icon's place), as a count of those
// that are not the window colour, and of those that are plainly red.
struct IconArea {
  int drawn = 0, red = 0;
};
IconArea iconArea(const Picture& list, RECT row, int size) {
  IconArea area;
  const uint32_t background = rgbOf(GetSysColor(COLOR_WINDOW));
  for (int y = row.top; y < row.bottom; ++y)
    for (int x = row.left; x < row.left + size + 2; ++x) {
      const uint32_t p = list.at(x, y);
      if (p == background) continue;
      ++area.drawn;
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (r > 150 && g < 90 && b < 90) ++area.red;
    }
  return area;
}

// Zarvo's own icon (which this test program holds too) and the "cannot open" icon, as rows
// draw them at `size`.
struct KnownIcons {
  Picture own, cannotOpen;
};
KnownIcons knownIcons(int size) {
  HICON zarvo = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "Zarvo", IMAGE_ICON, size, size, 0));
  HICON cannot = static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_CANNOT_OPEN), IMAGE_ICON, size, size, 0));
  KnownIcons known;
  if (zarvo != nullptr) known.own = iconPicture(zarvo, size);
  if (cannot != nullptr) known.cannotOpen = iconPicture(cannot, size);
  if (zarvo != nullptr) DestroyIcon(zarvo);
  if (cannot != nullptr) DestroyIcon(cannot);
  return known;
}

class IconsAtPrefixDpi : public MainWindowTest {
 protected:
  // Pumps until every row in `rows` has its icon, for at most five seconds.
  bool waitForIcons(std::initializer_list<int> rows) {
    const DWORD end = GetTickCount() + 5000;
    for (;;) {
      pump();
      if (std::all_of(rows.begin(), rows.end(),
                      [&](int row) { return rowIconImage(state.icons, row) != nullptr; }))
        return true;
      if (GetTickCount() > end) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }

  int iconSize() const { return state.icons.size; }
};

TEST_F(IconsAtPrefixDpi, AProgramsOwnIconADocumentsAndCannotOpenAreToldApartByTheirPixels) {
  useDirectory("icons-kinds");
  // A program with an icon of its own: this test program, which holds Zarvo's.
  ASSERT_TRUE(CopyFileA((folderOfThisExe() + "win32_tests.exe").c_str(), (dir + "\\own.exe").c_str(), FALSE));
  fixture::writeFile(dir + "\\run.bat", "@echo off\r\n");
  fixture::writeFile(dir + "\\report.txt", "a document\r\n");
  fixture::writeFile(menuPath, "[Zarvo]\r\nProgram=" + dir + "\\own.exe\r\nBatch=" + dir +
                                   "\\run.bat\r\nMissing=" + dir + "\\missing.exe\r\nSubmenu=...\r\nReport=" +
                                   dir + "\\report.txt\r\nLast=" + dir + "\\own.exe\r\n");
  create();
  EXPECT_EQ(listItems(list),
            (std::vector<std::string>{"Program", "Batch", "Missing", "Submenu", "Report", "Last"}))
      << "LB_GETTEXT gives each row's text as before";
  const int size = iconSize();
  EXPECT_EQ(size, GetSystemMetricsForDpi(SM_CXSMICON, state.dpi));
  // The selection and the focus away from the rows looked at.
  SendMessageA(list, LB_SETCURSEL, 5, 0);
  SetFocus(nullptr);
  ASSERT_TRUE(waitForIcons({0, 1, 2, 3, 4})) << "icons arrive";
  UpdateWindow(list);
  const Picture shown = capture(list);

  const KnownIcons known = knownIcons(size);
  ASSERT_FALSE(known.own.pixels.empty());
  ASSERT_FALSE(known.cannotOpen.pixels.empty());
  const Picture& own = known.own;
  const Picture& cannotOpen = known.cannotOpen;

  EXPECT_TRUE(rowShows(shown, rowRect(list, 0), own)) << "the program's own icon";
  EXPECT_FALSE(rowShows(shown, rowRect(list, 0), cannotOpen));
  EXPECT_TRUE(rowShows(shown, rowRect(list, 2), cannotOpen)) << "a missing program: cannot open";
  EXPECT_FALSE(rowShows(shown, rowRect(list, 2), own));
  for (int row : {1, 3, 4}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(rowShows(shown, rowRect(list, row), own));
    EXPECT_FALSE(rowShows(shown, rowRect(list, row), cannotOpen));
    EXPECT_GT(iconArea(shown, rowRect(list, row), size).drawn, size) << "an icon by its kind";
  }
  // "Cannot open" is plainly red; the others are not.
  EXPECT_GT(iconArea(shown, rowRect(list, 2), size).red, size * size / 3);
  for (int row : {0, 1, 3, 4}) EXPECT_LT(iconArea(shown, rowRect(list, row), size).red, size * size / 10) << row;
}

// A find's rows are items of other menus: each shows the icon its item shows in its own menu,
// not the "cannot open" of a text its list's block does not hold. When the file is followed
// the new rows get their own icons, not the ones their places had.
TEST_F(IconsAtPrefixDpi, FoundRowsAndAFollowedFilesRowsShowTheirOwnItemsIcons) {
  useDirectory("icons-find");
  ASSERT_TRUE(CopyFileA((folderOfThisExe() + "win32_tests.exe").c_str(), (dir + "\\own.exe").c_str(), FALSE));
  const std::string menu = "[Zarvo]\r\nTools=...\r\nLost=" + dir + "\\lost.exe\r\n\r\n[Tools]\r\nViewer=" + dir +
                           "\\own.exe\r\nVanished=" + dir + "\\gone.exe\r\n";
  fixture::writeFile(menuPath, menu);
  create();
  const int size = iconSize();
  const KnownIcons known = knownIcons(size);
  ASSERT_FALSE(known.own.pixels.empty());
  ASSERT_FALSE(known.cannotOpen.pixels.empty());
  const Picture& own = known.own;
  const Picture& cannotOpen = known.cannotOpen;
  SetFocus(nullptr);

  ASSERT_TRUE(typedInList(state, L'v'));
  ASSERT_TRUE(findActive(state));
  ASSERT_EQ(listItems(list), (std::vector<std::string>{"Viewer \xe2\x80\x94 Tools", "Vanished \xe2\x80\x94 Tools"}));
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetFocus(nullptr);
  ASSERT_TRUE(waitForIcons({0, 1})) << "a find's rows get icons";
  UpdateWindow(list);
  Picture shown = capture(list);
  EXPECT_TRUE(rowShows(shown, rowRect(list, 0), own)) << "the found program's own icon";
  EXPECT_FALSE(rowShows(shown, rowRect(list, 0), cannotOpen));
  EXPECT_TRUE(rowShows(shown, rowRect(list, 1), cannotOpen)) << "a found item whose program is gone";

  endFind(state);
  ASSERT_EQ(listItems(list), (std::vector<std::string>{"Tools", "Lost"}));
  // The file saved with a program put first: the rows' places now hold other items.
  fixture::writeFile(menuPath, "[Zarvo]\r\nFirst=" + dir + "\\own.exe\r\n" + menu.substr(std::string("[Zarvo]\r\n").size()));
  ASSERT_TRUE(followMenuFile(state));
  ASSERT_EQ(listItems(list), (std::vector<std::string>{"First", "Tools", "Lost"}));
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetFocus(nullptr);
  ASSERT_TRUE(waitForIcons({0, 1, 2})) << "the followed file's rows get icons";
  UpdateWindow(list);
  shown = capture(list);
  EXPECT_TRUE(rowShows(shown, rowRect(list, 0), own)) << "the new first row: its program's icon";
  EXPECT_FALSE(rowShows(shown, rowRect(list, 1), own)) << "the submenu's row: no longer the program's";
  EXPECT_TRUE(rowShows(shown, rowRect(list, 2), cannotOpen)) << "the missing program, on its new row";
}

// With Icons=0 the rows are drawn pixel for pixel as a list box that draws itself draws them,
// with the same font, texts and selection, and as tall.
// The shell's icons are taken from the file and index the shell names for them: each must be
// the very icon the shell's own icon call gives, at the small size it gives it.
TEST(ShellIcons, EachIsTheIconTheShellGivesForTheSameThing) {
  const std::string folder = folderOfThisExe();
  const std::string program = folder + "recorder.exe";  // a program without an icon of its own
  struct Case {
    const char* what;
    IconKind kind;
    std::string path;
    std::wstring asked;  // what the shell is asked for
    DWORD attributes;    // for a kind named by attributes only
  } cases[] = {
      {"a program without its own icon", IconKind::Program, program, {}, 0},
      {"a folder", IconKind::Folder, folder, {}, 0},
      {"a submenu", IconKind::Submenu, "", L"folder", FILE_ATTRIBUTE_DIRECTORY},
      {"an address", IconKind::Address, "", L"address.url", FILE_ATTRIBUTE_NORMAL},
  };
  for (Case& c : cases) {
    if (c.asked.empty()) c.asked = std::wstring(c.path.begin(), c.path.end());  // ASCII paths
    SHFILEINFOW info = {};
    const UINT flags = SHGFI_ICON | SHGFI_SMALLICON | (c.attributes != 0 ? SHGFI_USEFILEATTRIBUTES : 0);
    ASSERT_NE(SHGetFileInfoW(c.asked.c_str(), c.attributes, &info, sizeof info, flags), 0u) << c.what;
    auto* ours = reinterpret_cast<HICON>(loadIcon(c.kind, c.path.c_str(), 16));
    ASSERT_NE(ours, nullptr) << c.what;
    const Picture theirs = iconPicture(info.hIcon, 16);
    EXPECT_TRUE(iconPicture(ours, 16).pixels == theirs.pixels) << c.what;
    EXPECT_TRUE(std::any_of(theirs.pixels.begin(), theirs.pixels.end(),
                            [](uint32_t p) { return p != rgbOf(GetSysColor(COLOR_WINDOW)); }))
        << c.what << ": an icon that draws nothing proves nothing";
    DestroyIcon(ours);
    DestroyIcon(info.hIcon);
  }
}

TEST_F(IconsAtPrefixDpi, WithIconsOffRowsAreDrawnAsAPlainListDrawsThem) {
  useDirectory("icons-off");
  setProfile("Icons", "0");
  fixture::writeFile(menuPath, "[Zarvo]\r\nFirst=missing.exe\r\nSecond=...\r\n\xe6\x97\xa5\xe6\x9c\xac=x.exe\r\n");
  create();
  EXPECT_EQ(state.settings.showIcons, 0);
  RECT r;
  GetClientRect(list, &r);
  HWND plain = CreateWindowA("listbox", "", WS_CHILD | WS_VSCROLL | LBS_NOTIFY, 0, 0, 10, 10, window, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(plain, nullptr);
  SendMessageA(plain, WM_SETFONT, reinterpret_cast<WPARAM>(state.listFont), FALSE);
  for (const std::string& item : listItems(list))
    SendMessageA(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessageA(plain, LB_SETCURSEL, 1, 0);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), SendMessageA(plain, LB_GETITEMHEIGHT, 0, 0));
  RECT w;
  GetWindowRect(list, &w);
  MoveWindow(plain, 0, 0, w.right - w.left, w.bottom - w.top, FALSE);
  ShowWindow(list, SW_HIDE);
  ShowWindow(plain, SW_SHOWNA);
  SetFocus(nullptr);
  pump();
  const Picture ours = capture(list), theirs = capture(plain);
  ASSERT_EQ(ours.width, theirs.width);
  ASSERT_EQ(ours.height, theirs.height);
  EXPECT_TRUE(ours.pixels == theirs.pixels) << "the rows differ from a plain list's";
  const uint32_t background = rgbOf(GetSysColor(COLOR_WINDOW));
  EXPECT_TRUE(std::any_of(ours.pixels.begin(), ours.pixels.end(), [&](uint32_t p) { return p != background; }))
      << "something is drawn";
  EXPECT_TRUE(state.icons.rowKeys.empty()) << "no icon asked for";
  DestroyWindow(plain);
}

// The worker held by a piece of work that does not end (a stand-in for a lookup on a path
// that does not answer): the list shows its texts at once, the window answers a probe's
// messages within 16 ms all the while, the icons come once the worker is free, and closing
// the window waits for it no more than a moment.
class RowIconsWorker : public IconsAtPrefixDpi {
 protected:
  // Holds the worker until `release` is set.
  void holdWorker(HANDLE release) {
    HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    queueWork(state.icons.worker, [started, release]() -> WorkDone {
      SetEvent(started);
      WaitForSingleObject(release, 20000);
      return nullptr;
    });
    ASSERT_EQ(WaitForSingleObject(started, 5000), WAIT_OBJECT_0);
    CloseHandle(started);
  }

  // The longest a probe thread waits for the window to answer WM_NULL, sent over and over
  // for `milliseconds` while this thread runs the window's loop.
  double longestAnswer(int milliseconds) {
    std::atomic<bool> done{false}, finished{false};
    double longest = 0;
    int failed = 0;
    std::thread probe([&] {
      while (!done) {
        const auto before = std::chrono::steady_clock::now();
        DWORD_PTR result;
        if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) == 0) ++failed;
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
        longest = std::max(longest, took);
        Sleep(1);
      }
      finished = true;
    });
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    while (GetTickCount() < end) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      pump();
    }
    // The probe's last message is answered before it is waited for.
    done = true;
    while (!finished) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
      pump();
    }
    probe.join();
    EXPECT_EQ(failed, 0);
    return longest;
  }
};

TEST_F(RowIconsWorker, TheListShowsAtOnceAndTheWindowAnswersWhileTheWorkerIsHeld) {
  useDirectory("icons-held");
  fixture::writeFile(menuPath, "[Zarvo]\r\nOne=missing.exe\r\nTwo=...\r\n");
  create(IDYES, false);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  holdWorker(release);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  pump();
  EXPECT_EQ(listItems(list), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(rowIconImage(state.icons, 0), nullptr);
  // Navigating, a DPI change and redrawing ask again, and never wait.
  command(CMD_BACK);
  SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(state.dpi, state.dpi), 0);
  // A window that waited for the held worker would not answer until it is released, after
  // the probing; how fast it answers otherwise is the machine's business (the bench measures
  // it), so the bound is far from both.
  const double longest = longestAnswer(300);
  EXPECT_LE(longest, 150.0) << "the window's longest answer, ms";
  EXPECT_EQ(rowIconImage(state.icons, 0), nullptr) << "nothing came past the held worker";
  SetEvent(release);
  EXPECT_TRUE(waitForIcons({0, 1}));
  CloseHandle(release);
}

TEST_F(RowIconsWorker, ClosingTheWindowDoesNotWaitForAHeldWorker) {
  useDirectory("icons-close");
  fixture::writeFile(menuPath, "[Zarvo]\r\nOne=missing.exe\r\n");
  create();
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  holdWorker(release);
  const auto before = std::chrono::steady_clock::now();
  DestroyWindow(window);
  pump();
  const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
  EXPECT_LT(took, 500.0);
  EXPECT_EQ(state.icons.worker, nullptr);
  SetEvent(release);  // the abandoned work ends on its own, and frees the worker
  Sleep(50);
  CloseHandle(release);
}

}  // namespace
}  // namespace zarvo::ui_test
