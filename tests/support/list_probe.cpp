// For the end-to-end rig: where the list box of the Zarvo window with a given title is on the
// screen and how tall its rows are, which follow the UI font and the DPI.
//   list_probe.exe TITLE   prints "left top width rowHeight", exits 1 when there is no such window
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HWND window = FindWindowA("Zarvo", argv[1]);
  HWND list = window != nullptr ? GetDlgItem(window, 100) : nullptr;  // IDC_LIST
  if (list == nullptr) return 1;
  RECT r;
  GetWindowRect(list, &r);
  const LRESULT row = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, static_cast<long>(row));
  return row > 0 ? 0 : 1;
}
