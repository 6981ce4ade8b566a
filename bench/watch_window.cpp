// Looks at a running program's main window from outside, the way a user would see it:
//   watch_window ready CLASS COUNT [TIMEOUT_MS]  prints "ready" once the window and its list
//                                               box are visible and the list holds COUNT items
//   watch_window state CLASS                    prints the title, the item count and selection
//   watch_window memory CLASS                   prints the owning process's peak and current
//                                               working set in bytes
//   watch_window close CLASS                    asks the window to close
//   watch_window drive                          reads commands from stdin, one a line:
//                                               "focus CLASS" brings that window to the
//                                               front; "keys DRE" presses and releases
//                                               Down, Return, Escape... in turn there, as
//                                               the keyboard would; each answers "ok" or
//                                               "failed"
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND listOf(HWND window) { return FindWindowExA(window, nullptr, "ListBox", nullptr); }

LRESULT ask(HWND window, UINT message) {
  DWORD_PTR result = static_cast<DWORD_PTR>(-1);
  if (!SendMessageTimeoutA(window, message, 0, 0, SMTO_ABORTIFHUNG, 2000, &result)) return -1;
  return static_cast<LRESULT>(result);
}

int ready(const char* cls, long count, DWORD timeout) {
  std::printf("watching\n");
  std::fflush(stdout);
  DWORD start = GetTickCount();
  while (GetTickCount() - start < timeout) {
    HWND window = FindWindowA(cls, nullptr);
    if (window && IsWindowVisible(window)) {
      HWND list = listOf(window);
      if (list && IsWindowVisible(list) && ask(list, LB_GETCOUNT) == count) {
        std::printf("ready\n");
        std::fflush(stdout);
        return 0;
      }
    }
    Sleep(1);
  }
  std::printf("timeout\n");
  return 1;
}

int state(HWND window) {
  char title[256] = "";
  GetWindowTextA(window, title, sizeof title);
  HWND list = listOf(window);
  std::printf("%s|%ld|%ld\n", title, list ? static_cast<long>(ask(list, LB_GETCOUNT)) : -1L,
              list ? static_cast<long>(ask(list, LB_GETCURSEL)) : -1L);
  return 0;
}

int memory(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  if (!process || !GetProcessMemoryInfo(process, &counters, sizeof counters)) return 1;
  std::printf("%llu %llu\n", static_cast<unsigned long long>(counters.PeakWorkingSetSize),
              static_cast<unsigned long long>(counters.WorkingSetSize));
  CloseHandle(process);
  return 0;
}

bool bringToFront(HWND window) {
  for (int attempt = 0; attempt < 500; ++attempt) {
    if (GetForegroundWindow() == window) return true;
    SetForegroundWindow(window);
    Sleep(2);
  }
  return false;
}

bool press(const char* names) {
  constexpr size_t kMaxKeys = 256;
  if (std::strlen(names) > kMaxKeys) return false;  // sent all or none
  INPUT keys[2 * kMaxKeys] = {};
  UINT count = 0;
  for (const char* c = names; *c; ++c) {
    WORD key = *c == 'D' ? VK_DOWN : *c == 'R' ? VK_RETURN : *c == 'E' ? VK_ESCAPE : 0;
    if (key == 0) return false;
    for (int up = 0; up < 2; ++up, ++count) {
      keys[count].type = INPUT_KEYBOARD;
      keys[count].ki.wVk = key;
      keys[count].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    }
  }
  return count > 0 && SendInput(count, keys, sizeof(INPUT)) == count;
}

int drive() {
  char line[1024];
  while (std::fgets(line, sizeof line, stdin)) {
    line[std::strcspn(line, "\r\n")] = '\0';
    bool ok = false;
    if (std::strncmp(line, "focus ", 6) == 0) {
      HWND window = FindWindowA(line + 6, nullptr);
      ok = window && bringToFront(window);
    } else if (std::strncmp(line, "keys ", 5) == 0) {
      ok = press(line + 5);
    }
    std::printf(ok ? "ok\n" : "failed\n");
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "drive") == 0) return drive();
  if (argc < 3) return 2;
  const char* mode = argv[1];
  const char* cls = argv[2];
  if (std::strcmp(mode, "ready") == 0 && argc >= 4)
    return ready(cls, std::atol(argv[3]), argc >= 5 ? std::strtoul(argv[4], nullptr, 10) : 20000);
  HWND window = FindWindowA(cls, nullptr);
  if (!window) {
    std::printf("no window\n");
    return 1;
  }
  if (std::strcmp(mode, "state") == 0) return state(window);
  if (std::strcmp(mode, "memory") == 0) return memory(window);
  if (std::strcmp(mode, "close") == 0) return PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
  return 2;
}
