// For the end-to-end rig: where the list box of the Zarvo window with a given title is on the
// screen and how tall its rows are, which follow the UI font and the DPI.
//   list_probe.exe TITLE          prints "left top width rowHeight", exits 1 when there is no such window
//   list_probe.exe TITLE --rows   prints the list's rows, one a line, in UTF-8
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HWND window = FindWindowA("Zarvo", argv[1]);
  HWND list = window != nullptr ? GetDlgItem(window, 100) : nullptr;  // IDC_LIST
  if (list == nullptr) return 1;
  if (argc > 2 && argv[2][0] == '-') {
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      wchar_t row[1024] = {};
      if (SendMessageW(list, LB_GETTEXTLEN, i, 0) >= 1024) continue;
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row));
      char bytes[4096] = {};
      WideCharToMultiByte(CP_UTF8, 0, row, -1, bytes, sizeof bytes, nullptr, nullptr);
      std::printf("%s\n", bytes);
    }
    return 0;
  }
  RECT r;
  GetWindowRect(list, &r);
  const LRESULT row = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, static_cast<long>(row));
  return row > 0 ? 0 : 1;
}
