// The icons of a 100-item menu, on the real main window in this process: from creating the
// window until every row has its icon and the rows are drawn, while a probe thread sends
// WM_NULL to the window over and over (SendMessageTimeout) and keeps the longest wait for an
// answer. Two menus: items naming a dozen programs among them (the icons cache shared), and
// 100 programs of their own (100 icons loaded); and with Icons=0 the first menu for a second,
// the window only answering the probe. Prints, a line each:
//   icons <menu> <ms until every icon is drawn> <longest answer in ms> <probes> <ms until
//         the window was shown> <ms when the longest answer was asked for>
//   error <text>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "ui/main_window.h"
#include "ui/message_loop.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string folder() {
  char path[MAX_PATH];
  GetTempPathA(sizeof path, path);
  std::string dir = std::string(path) + "zarvo-icons-bench";
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return written == bytes.size();
}

// 100 items: programs of the system, a batch file, missing programs and submenus; or 100
// copies of one program under names of their own.
std::string menu(const std::string& dir, bool distinct) {
  static const char* programs[] = {"notepad.exe", "regedit.exe", "winver.exe", "write.exe",
                                   "cmd.exe",     "control.exe", "taskmgr.exe", "winemine.exe",
                                   "clock.exe",   "wordpad.exe"};
  std::string text = "[Zarvo]\r\n";
  char system[MAX_PATH];
  GetSystemDirectoryA(system, sizeof system);
  writeFile(dir + "\\tool.bat", "@echo off\r\n");
  for (int i = 0; i < 100; ++i) {
    std::string value;
    if (distinct) {
      const std::string copy = dir + "\\program" + std::to_string(i) + ".exe";
      CopyFileA((std::string(system) + "\\notepad.exe").c_str(), copy.c_str(), FALSE);
      value = copy;
    } else if (i % 10 == 7) {
      value = "missing" + std::to_string(i) + ".exe";
    } else if (i % 10 == 8) {
      value = "...";
    } else if (i % 10 == 9) {
      value = dir + "\\tool.bat";
    } else {
      value = programs[i % 10];
    }
    text += "Item " + std::to_string(i) + "=" + value + "\r\n";
  }
  return text;
}

// `icons` false: Icons=0, the same menu, the probe for as long as the icons took before.
bool run(const char* name, bool distinct, bool icons = true, double idleFor = 0) {
  const std::string dir = folder();
  const std::string path = dir + (distinct ? "\\distinct.ini" : "\\shared.ini");
  if (!writeFile(path, menu(dir, distinct))) {
    std::printf("error cannot write %s\n", path.c_str());
    return false;
  }
  WriteProfileStringA("Zarvo", "Config File", path.c_str());
  WriteProfileStringA("Zarvo", "Icons", icons ? nullptr : "0");

  zarvo::MainWindowState state;
  std::atomic<HWND> target{nullptr};
  std::atomic<bool> done{false}, finished{false};
  double longest = 0, longestAt = 0;
  long probes = 0;
  Clock::time_point start;
  std::thread probe([&] {
    while (!done) {
      HWND window = target;
      if (window == nullptr) {
        Sleep(1);
        continue;
      }
      const auto before = Clock::now();
      DWORD_PTR result;
      SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result);
      const double took = msSince(before);
      if (took > longest) {
        longest = took;
        longestAt = std::chrono::duration<double, std::milli>(before - start).count();
      }
      ++probes;
      Sleep(1);
    }
    finished = true;
  });

  start = Clock::now();
  HWND window = zarvo::createMainWindow(GetModuleHandleA(nullptr), state);
  if (window == nullptr) {
    done = true;
    probe.join();
    std::printf("error no window\n");
    return false;
  }
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  // From the window shown on: its creation and first showing are the same without icons.
  target = window;
  const double shown = msSince(start);
  const int rows = static_cast<int>(SendMessageA(state.list, LB_GETCOUNT, 0, 0));
  double drawn = -1;
  MSG message;
  while (msSince(start) < 10000) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) zarvo::routeMessage(message, state, nullptr);
    int have = 0;
    for (int row = 0; row < rows; ++row) have += zarvo::rowIconImage(state.icons, row) != nullptr;
    if (!icons && msSince(start) >= idleFor) {
      drawn = msSince(start);
      break;
    }
    if (icons && rows == 100 && have == rows) {
      UpdateWindow(state.list);  // the rows the last icons came for, drawn
      drawn = msSince(start);
      break;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  // The probe goes on a little after, while the window idles.
  const auto after = Clock::now();
  while (msSince(after) < 200) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) zarvo::routeMessage(message, state, nullptr);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  // The probe's last message is answered before it is waited for.
  done = true;
  while (!finished) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) zarvo::routeMessage(message, state, nullptr);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  probe.join();
  DestroyWindow(window);
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  if (drawn < 0) {
    std::printf("error %s: %d rows, not every icon came within 10 s\n", name, rows);
    return false;
  }
  std::printf("icons %s %.1f %.2f %ld %.1f %.1f\n", name, drawn, longest, probes, shown, longestAt);
  std::fflush(stdout);
  return true;
}

}  // namespace

int main() {
  if (!zarvo::registerMainClass(GetModuleHandleA(nullptr))) {
    std::printf("error no class\n");
    return 1;
  }
  char saved[MAX_PATH] = "";
  GetProfileStringA("Zarvo", "Config File", "", saved, sizeof saved);
  const bool ok = run("shared", false) && run("distinct", true) && run("off", false, false, 1000);
  WriteProfileStringA("Zarvo", "Config File", saved[0] != '\0' ? saved : nullptr);
  WriteProfileStringA("Zarvo", "Icons", nullptr);
  return ok ? 0 : 1;
}
