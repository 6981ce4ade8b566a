// The Windows build's reader on a real file: loadBlock and findEntry (last block, last item)
// against one sequential read of the same file, for several file sizes; then the wait cursor
// and filling the list on their own, and loadBlock of a block of 32,768 items. Prints one line
// per measurement: "<operation> <lines or items> <median ns per call>".
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "menu_text.h"
#include "timing.h"
#include "menufile/reader.h"
#include "platform/cursor.h"
#include "platform/files.h"
#include "platform/listbox.h"

namespace {

using namespace zarvo;

constexpr const char* kDirectory = "C:\\zarvo-bench";
constexpr const char* kPath = "C:\\zarvo-bench\\zarvo.ini";

using bench::median;

constexpr int kMaxItems = 32768;  // a 16-bit last item index counts up to here

// The list box calls loadBlock makes for a block of `items` items, without the file; with
// `reserve`, after telling the list how many are coming (LB_INITSTORAGE), which loadBlock
// does not do: it was measured to make no difference.
void fillList(HWND list, int items, bool reserve = false) {
  char text[32];
  listSetRedraw(list, false);
  listClear(list);
  if (reserve) SendMessageA(list, LB_INITSTORAGE, static_cast<WPARAM>(items), items * 12);
  for (int i = 0; i < items; ++i) {
    std::snprintf(text, sizeof text, "Item %d", i);
    listAppend(list, text);
  }
  listText(list, 0, text, sizeof text);
  listDelete(list, 0);
  listSetRedraw(list, true);
  listInsert(list, 0, text);
  listSelect(list, 0);
}

bool writeMenu(const std::string& text) {
  HANDLE file = CreateFileA(kPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size();
  CloseHandle(file);
  return ok;
}

}  // namespace

int main() {
  CreateDirectoryA(kDirectory, nullptr);
  HWND window = CreateWindowA("STATIC", "reader-bench", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindowA("listbox", nullptr, WS_CHILD | WS_VSCROLL | LBS_NOTIFY, 0, 0, 100, 100, window,
                            reinterpret_cast<HMENU>(100), nullptr, nullptr);
  int status = 0;
  for (bool utf8 : {false, true}) {
    // The second round's file holds non-ASCII UTF-8 in every line but the blank ones.
    const char* suffix = utf8 ? "Utf8" : "";
    for (int lines : {100, 1000, 10000, 100000}) {
      std::string text = bench::menuText(lines, utf8);
      if (!writeMenu(text)) return 1;
      MenuFile menu;
      FileRecord& record = menu.record;
      if (openFile(kPath, record, kOfExist) < 0) return 1;
      std::string block = bench::lastBlock(lines, utf8), item = bench::lastItem(lines, utf8);
      char program[kProgramSize], rest[kRestSize];

      long total = 0;
      double read = median([&] {
        char buffer[4096];
        int file = openFile(record.path, record, kOfReopen | kOfRead);
        int got;
        total = 0;
        while ((got = readFile(file, buffer, sizeof buffer)) > 0) total += got;
        closeFile(file);
      });
      bool ok = true;
      double load = median([&] { ok &= loadBlock(window, list, menu, block.c_str()).has_value(); });
      double find = median([&] { ok &= findEntry(window, menu, block.c_str(), item.c_str(), program, rest); });
      if (!ok || total != static_cast<long>(text.size()) ||
          SendMessageA(list, LB_GETCOUNT, 0, 0) != bench::kItemsPerBlock || std::string(program) != "prog17.exe") {
        std::printf("error %d\n", lines);
        status = 1;
      }
      std::printf("read%s %d %.0f\nloadBlock%s %d %.0f\nfindEntry%s %d %.0f\n", suffix, lines, read, suffix,
                  lines, load, suffix, lines, find);
      std::fflush(stdout);
    }
  }

  // What loadBlock pays whatever the file holds: the wait cursor, and filling the list with
  // one block's 18 items the way loadBlock does.
  std::printf("cursor 0 %.0f\n", median([] { restoreCursor(showWaitCursor()); }));
  std::printf("fill %d %.0f\n", bench::kItemsPerBlock, median([&] { fillList(list, bench::kItemsPerBlock); }));

  // The largest block a list can take: 32,768 items, filled under the wait cursor.
  {
    std::string text = "[Zarvo]\r\n";
    for (int i = 0; i < kMaxItems; ++i) text += "Item " + std::to_string(i) + "=p" + std::to_string(i) + ".exe\r\n";
    if (!writeMenu(text)) return 1;
    MenuFile menu;
    if (openFile(kPath, menu.record, kOfExist) < 0) return 1;
    bool ok = true;
    double big = median([&] { ok &= loadBlock(window, list, menu, "[Zarvo]").has_value(); }, 3);
    if (!ok || SendMessageA(list, LB_GETCOUNT, 0, 0) != kMaxItems) {
      std::printf("error %d\n", kMaxItems);
      status = 1;
    }
    std::printf("bigBlock %d %.0f\n", kMaxItems, big);
    std::printf("fill %d %.0f\n", kMaxItems, median([&] { fillList(list, kMaxItems); }, 3));
    std::printf("fillReserved %d %.0f\n", kMaxItems, median([&] { fillList(list, kMaxItems, true); }, 3));
  }
  DeleteFileA(kPath);
  RemoveDirectoryA(kDirectory);
  DestroyWindow(window);
  return status;
}
