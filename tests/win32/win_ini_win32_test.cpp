// Saves of WIN.INI against the real system: the file held open by another program, two real
// zarvo.exe saving at the same moment, and (run by full_disk.sh, which puts WIN.INI on a
// full disk) a save that does not fit.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "fixture.h"
#include "resource.h"
#include "settings/settings.h"

namespace zarvo {
namespace {

std::string winIniPath() {
  char folder[MAX_PATH + 1];
  const UINT n = GetWindowsDirectoryA(folder, sizeof folder);
  return std::string(folder, n) + "\\win.ini";
}

// Another program's sections around [Zarvo], a legacy byte and blank lines among them.
std::string winIniWith(const std::string& zarvoKeys, const std::string& configFile = "C:\\menus\\zarvo.ini") {
  return "[windows]\r\nload=\r\n\r\n[mail]\r\nMAPI=1\r\nName=Caf\xE9\r\n\r\n[Zarvo]\r\nConfig File=" + configFile +
         "\r\n" + zarvoKeys + "\r\n[fonts]\r\nArial=arial.ttf\r\n";
}

// The keys a save writes ("Icons" as the record and the Options dialog have it by default).
std::string keys(int self, int secondary, int mode) {
  return "Minimize Zarvo=" + std::to_string(self) + "\r\nMinimize Secondary=" + std::to_string(secondary) +
         "\r\nStartApps=" + std::to_string(mode) + "\r\nIcons=1\r\nHotkey=\r\n";
}

// Holds WIN.INI open as another program would, for `milliseconds` (or until destroyed).
class HeldOpen {
 public:
  HeldOpen(DWORD access, DWORD share, DWORD milliseconds = INFINITE) {
    file_ = CreateFileA(winIniPath().c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
    if (milliseconds != INFINITE)
      closer_ = std::thread([this, milliseconds] {
        Sleep(milliseconds);
        close();
      });
  }
  ~HeldOpen() {
    if (closer_.joinable()) closer_.join();
    close();
  }
  bool held() const { return file_ != INVALID_HANDLE_VALUE; }

 private:
  void close() {
    HANDLE file = InterlockedExchangePointer(&file_, INVALID_HANDLE_VALUE);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  HANDLE file_;
  std::thread closer_;
};

TEST(WinIniHeldOpen, ASaveWhileAnotherProgramHoldsTheFileChangesNothingAndFails) {
  fixture::KeepWinIni keep;
  struct Row {
    const char* name;
    DWORD access, share;
  };
  const Row rows[] = {
      {"reading, denying writes", GENERIC_READ, FILE_SHARE_READ},
      {"writing, denying deletion", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
      {"alone", GENERIC_READ | GENERIC_WRITE, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string before = winIniWith("");
    fixture::setWinIni(before);
    {
      HeldOpen other(row.access, row.share);
      ASSERT_TRUE(other.held());
      EXPECT_FALSE(writeSettings(Settings{1, 0, 3, {}})) << "the failure is told";
    }
    EXPECT_EQ(fixture::winIni(), before) << "WIN.INI byte for byte as it was";
  }
}

TEST(WinIniHeldOpen, ASaveWaitsForAProgramHoldingTheFileForAMoment) {
  fixture::KeepWinIni keep;
  fixture::setWinIni(winIniWith(keys(0, 1, 1)));
  {
    HeldOpen other(GENERIC_READ | GENERIC_WRITE, 0, 300);
    ASSERT_TRUE(other.held());
    EXPECT_TRUE(writeSettings(Settings{1, 0, 3, {}}));
  }
  EXPECT_EQ(fixture::winIni(), winIniWith(keys(1, 0, 3))) << "only the keys changed, the 1252 byte and blank lines kept";
}

// --- Two real zarvo.exe saving at once ------------------------------------------------

// A zarvo.exe this test started, closed (or ended) when the test ends, however it ends.
struct Instance {
  PROCESS_INFORMATION process{};
  HWND main = nullptr;
  HWND options = nullptr;
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  ~Instance() {
    if (process.hProcess == nullptr) return;
    if (main != nullptr) PostMessageA(main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
};

struct Found {
  DWORD pid;
  const char* className;
  HWND owner;  // nullptr: any
  HWND window;
};

BOOL CALLBACK findWindow(HWND window, LPARAM parameter) {
  auto* found = reinterpret_cast<Found*>(parameter);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  if (pid != found->pid || std::string(name) != found->className) return TRUE;
  if (found->owner != nullptr && GetWindow(window, GW_OWNER) != found->owner) return TRUE;
  found->window = window;
  return FALSE;
}

HWND windowOf(DWORD pid, const char* className, HWND owner = nullptr) {
  Found found{pid, className, owner, nullptr};
  EnumWindows(findWindow, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

// Waits up to `milliseconds` for `done`; whether it came.
template <typename Done>
bool waitFor(Done done, DWORD milliseconds) {
  for (DWORD waited = 0; waited < milliseconds; waited += 10) {
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

std::string zarvoExe() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path, n);
  return folder.substr(0, folder.find_last_of('\\') + 1) + ZARVO_EXE_FROM_TESTS;
}

TEST(WinIniTwoZarvos, SavingAtTheSameMomentAHundredTimesLosesNoOtherSection) {
  fixture::KeepWinIni keep;
  const std::string folder = fixture::freshDirectory("two-zarvos");
  const std::string menu = folder + "\\menu.ini";
  fixture::writeFile(menu, "[Zarvo]\r\nNotepad=notepad.exe\r\n");
  fixture::setWinIni(winIniWith(keys(0, 1, 1), menu));

  Instance zarvos[2];
  std::string exe = zarvoExe();
  for (Instance& z : zarvos) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + exe + "\"";
    ASSERT_TRUE(CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                               &startup, &z.process))
        << exe;
    WaitForInputIdle(z.process.hProcess, 10000);
    ASSERT_TRUE(waitFor([&] { return (z.main = windowOf(z.process.dwProcessId, "Zarvo")) != nullptr; }, 10000))
        << "the main window came up";
  }

  // Another program reading WIN.INI all the while: each read it gets is a whole file, the
  // one before a save or after it (its open may fail during a save; it never sees one half).
  std::vector<std::string> whole;
  for (int self = 0; self <= 1; ++self)
    for (int mode = 1; mode <= 3; ++mode) whole.push_back(winIniWith(keys(self, 1, mode), menu));
  std::atomic<bool> stop{false};
  std::atomic<int> readsWhole{0}, readsHalf{0};
  std::thread reader([&] {
    while (!stop) {
      const std::string seen = fixture::winIni();
      Sleep(1);  // a reader that also lets go of the file
      if (seen.empty()) continue;
      (std::find(whole.begin(), whole.end(), seen) != whole.end() ? readsWhole : readsHalf)++;
    }
  });
  struct Join {
    std::atomic<bool>& stop;
    std::thread& reader;
    ~Join() {
      stop = true;
      reader.join();
    }
  } join{stop, reader};

  for (int round = 0; round < 100 && !testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (Instance& z : zarvos) PostMessageA(z.main, WM_COMMAND, CMD_OPTIONS, 0);
    for (Instance& z : zarvos)
      ASSERT_TRUE(waitFor([&] {
        z.options = windowOf(z.process.dwProcessId, "#32770", z.main);
        return z.options != nullptr && IsWindowVisible(z.options);  // shown once initialized
      }, 10000)) << "the Options dialog came up";
    // Each instance saves settings of its own, so that the file differs with each save.
    for (int i = 0; i < 2; ++i) {
      const int self = (round + i) & 1, mode = 1 + (round + i) % 3;
      SendMessageA(GetDlgItem(zarvos[i].options, IDC_OPT_MINIMIZE_SELF), BM_SETCHECK, self ? BST_CHECKED : BST_UNCHECKED, 0);
      for (int id = IDC_OPT_POPUP; id <= IDC_OPT_MAXIMIZED; ++id)
        SendMessageA(GetDlgItem(zarvos[i].options, id), BM_SETCHECK, id - IDC_OPT_POPUP + 1 == mode ? BST_CHECKED : BST_UNCHECKED, 0);
      ASSERT_EQ(SendMessageA(GetDlgItem(zarvos[i].options, IDC_OPT_POPUP + mode - 1), BM_GETCHECK, 0, 0), BST_CHECKED);
    }
    for (Instance& z : zarvos) PostMessageA(z.options, WM_COMMAND, IDOK, 0);
    for (Instance& z : zarvos) {
      ASSERT_TRUE(waitFor([&] { return !IsWindow(z.options); }, 15000)) << "the dialog closed";
      EXPECT_EQ(windowOf(z.process.dwProcessId, "#32770"), nullptr) << "no message box (the save was not refused)";
    }
    const std::string after = fixture::winIni();
    const std::string saved[2] = {winIniWith(keys(round & 1, 1, 1 + round % 3), menu),
                                  winIniWith(keys((round + 1) & 1, 1, 1 + (round + 1) % 3), menu)};
    EXPECT_TRUE(after == saved[0] || after == saved[1])
        << "WIN.INI is one instance's save, every other section as it was:\n" << after;
  }
  stop = true;
  EXPECT_GT(readsWhole.load(), 0);
  EXPECT_EQ(readsHalf.load(), 0) << "reads of a file half written";
}

// --- A full disk (full_disk.sh links WIN.INI to a file on a full 16 KiB file system) --

// 8,180 bytes: [Zarvo] without its keys (a save adds them), then another program's [mail]
// whose last line is the one a save on a full disk used to lose.
std::string nearlyFullWinIni(const char* name) {
  std::string file = "[Zarvo]\r\nConfig File=C:\\menus\\zarvo.ini\r\n\r\n[mail]\r\n";
  for (int i = 0; file.size() < 8180 - 120; ++i) file += "Entry" + std::to_string(10000 + i) + "=abcdefghijklmnopqrstuvwxyz\r\n";
  const std::string last = std::string("Name=") + name + "\r\n";
  file += std::string(8180 - file.size() - last.size() - 2, 'x') + "\r\n" + last;
  return file;
}

TEST(WinIniOnAFullDisk, DISABLED_ASaveThatDoesNotFitChangesNothingAndIsTold) {
  for (const char* name : {"Caf\xE9", "Cafe"}) {
    SCOPED_TRACE(name);
    const std::string before = nearlyFullWinIni(name);
    ASSERT_EQ(before.size(), 8180u);
    fixture::setWinIni(before);
    ASSERT_EQ(fixture::winIni(), before) << "the file fits on the disk as it is";
    EXPECT_FALSE(writeSettings(Settings{1, 0, 3, {}})) << "the failure is told";
    EXPECT_EQ(fixture::winIni(), before) << "WIN.INI byte for byte as it was, the end of [mail] among it";
  }
}

}  // namespace
}  // namespace zarvo
