/*
 * Gives tests a controlled Windows environment: empty folders, files, links, shares, registry file
 * kinds, environment variables and list boxes, plus a hook that presses buttons in message boxes.
 * Helpers that depend on Unix permissions or links ask underWine first, then run a Unix tool
 * through runUnix and poll for its effect. Message boxes go through one shared boxState: a test
 * scripts an answer, the hook uses it up when a box activates, and the test then reads what was
 * recorded. A test listener, registered before main, installs that hook when a test starts.
 */
#include "fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialogs_win32.h"

namespace zarvo::fixture {

namespace {

// Works depth first, because RemoveDirectoryA removes only an empty folder. Errors are not
// reported, so fresh checks with exists whether anything was left. A path that does not exist
// passes through with no effect.
void removeTree(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      // These two entries name the folder itself and its parent; following them would recurse
      // without end or climb out of the tree.
      if (name == "." || name == "..") continue;
      std::string child = path + "\\" + name;
      // A read-only file cannot be deleted, so the attribute is cleared first.
      SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        removeTree(child);
      else
        DeleteFileA(child.c_str());
    } while (FindNextFileA(search, &found));
    // An open search handle keeps the folder in use, so it is closed before the folder is removed.
    FindClose(search);
  }
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_DIRECTORY);
  RemoveDirectoryA(path.c_str());
}

// Under Wine, the Unix name of a Windows path ("" elsewhere, or when it has none).
std::string unixName(const std::string& path) {
  using ToUnix = char*(CDECL*)(LPCWSTR);
  // Looked up once and kept. Only Wine's kernel32 exports this function, so elsewhere the pointer
  // is null and the answer is empty.
  static auto toUnix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (toUnix == nullptr) return {};
  wchar_t wide[32768];
  if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, sizeof wide / sizeof wide[0]) == 0) return {};
  char* name = toUnix(wide);
  if (name == nullptr) return {};
  std::string result = name;
  // Wine allocates the name on the process heap and the caller frees it, which is why it is copied
  // into result first.
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

bool underWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

// Starts a program of the file system underneath Wine (Wine starts Unix programs too, but
// gives no handle to wait on), then waits until `done` holds; false if it never does.
template <typename Done>
bool runUnix(const std::string& commandLine, Done done) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // CreateProcessA takes a non-const command line, so it gets a writable copy.
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  if (process.hThread != nullptr) CloseHandle(process.hThread);
  if (process.hProcess != nullptr) CloseHandle(process.hProcess);
  // 200 tries 25 ms apart give about 5 seconds. The program's exit code is not seen; success is
  // judged by the condition alone.
  for (int i = 0; i < 200; ++i) {
    if (done()) return true;
    Sleep(25);
  }
  return false;
}

DWORD attributesOf(const std::string& path) { return GetFileAttributesA(path.c_str()); }

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// Deletes, then creates. The chmod detour runs only if the folder survived the first removeTree.
std::string fresh(const std::string& path) {
  removeTree(path);
  // A folder left without write permission (a test that stopped early) cannot be emptied
  // until it has it back.
  if (exists(path) && underWine()) {
    std::string name = unixName(path);
    // For a path that cannot be read, GetFileAttributesA returns a value with all bits set, so the
    // read-only test counts it as not yet writable and the wait goes on.
    auto writable = [&] { return (attributesOf(path) & FILE_ATTRIBUTE_READONLY) == 0; };
    if (!name.empty() && runUnix("Z:\\bin\\chmod -R u+w " + inQuotes(name), writable)) {
      Sleep(100);  // the folders inside it, too
      removeTree(path);
    }
  }
  makeDirectory(path);
  return path;
}

// Message boxes are answered by a CBT hook on this thread, as a user would press a button.
struct BoxState {
  // Zero as the answer means that nothing is scripted. The shown count is never reset, so a test
  // compares it before and after.
  HHOOK hook = nullptr;
  int answer = 0;
  int shown = 0;
  Box last;
};
BoxState boxState;

// Gives at most 511 characters, and an empty string for a null window.
std::string windowText(HWND window) {
  char buffer[512];
  int n = window ? GetWindowTextA(window, buffer, sizeof buffer) : 0;
  return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

// An EnumChildWindows callback: lp points at the caller's HICON, and returning FALSE ends the
// search at the first icon control.
BOOL CALLBACK findIcon(HWND child, LPARAM lp) {
  char cls[32];
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") == 0 && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    *reinterpret_cast<HICON*>(lp) = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK findText(HWND child, LPARAM lp) {
  char cls[32];
  GetClassNameA(child, cls, sizeof cls);
  // The type bits tell the icon's Static control from the one holding the message. Empty controls
  // are passed over, so the first text found wins.
  if (lstrcmpiA(cls, "Static") == 0 && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
    std::string text = windowText(child);
    if (!text.empty()) {
      *reinterpret_cast<std::string*>(lp) = text;
      return FALSE;
    }
  }
  return TRUE;
}

// Runs on the thread that raises the box, while the box is being activated. The box's contents are
// recorded before the button press is posted, since afterwards the window will be gone.
LRESULT CALLBACK boxHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wp);
    // Only the program's message boxes: the About box and the Options dialog are left alone.
    if (dialogKind(box) == DialogKind::MessageBox) {
      // Without a scripted answer (or without that button) the box is dismissed, never left
      // waiting for a user who is not there.
      int answer = boxState.answer;
      // For example, IDOK scripted for a box with only Yes and No finds no such button, so the box
      // is answered with No.
      if (answer == 0 || GetDlgItem(box, answer) == nullptr)
        answer = GetDlgItem(box, IDOK) ? IDOK : GetDlgItem(box, IDNO) ? IDNO : IDCANCEL;
      Box b;
      b.shown = true;
      b.caption = windowText(box);
      EnumChildWindows(box, findText, reinterpret_cast<LPARAM>(&b.text));
      b.hasOk = GetDlgItem(box, IDOK) != nullptr;
      b.hasYes = GetDlgItem(box, IDYES) != nullptr;
      b.hasNo = GetDlgItem(box, IDNO) != nullptr;
      HICON icon = nullptr;
      EnumChildWindows(box, findIcon, reinterpret_cast<LPARAM>(&icon));
      // LoadIconA returns a shared handle for a system icon, so comparing handles is enough to
      // recognise it.
      b.exclamationIcon = icon != nullptr && icon == LoadIconA(nullptr, IDI_EXCLAMATION);
      b.handIcon = icon != nullptr && icon == LoadIconA(nullptr, IDI_HAND);
      boxState.last = b;
      ++boxState.shown;
      // One scripted answer serves one box; the next is dismissed unless the test scripts it too.
      boxState.answer = 0;
      // Posted rather than sent, so that the box finishes activating and handles the press in its
      // own message loop.
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(box, answer)));
    }
  }
  return CallNextHookEx(boxState.hook, code, wp, lp);
}

HWND listParent() {
  // Created on the first call and then shared by the lists, which as child windows need a parent.
  // It is never shown.
  static HWND parent = CreateWindowA("STATIC", "zarvo-test-parent", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                     200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  return parent;
}

}  // namespace

std::string freshDirectory(const std::string& name) {
  makeDirectory("C:\\zarvo-tests");
  return fresh("C:\\zarvo-tests\\" + name);
}

std::string freshDirectoryOnSecondDrive(const std::string& name) {
  // Wine by default maps Z: to the Unix root, so this is the host's shared /tmp; the process id
  // keeps runs side by side apart. Process 312 with the name "copy" gets
  // Z:\tmp\zarvo-tests-312-copy.
  return fresh("Z:\\tmp\\zarvo-tests-" + std::to_string(GetCurrentProcessId()) + "-" + name);
}

void makeDirectory(const std::string& path) {
  size_t slash = path.rfind('\\');
  // Parents come first. For C:\a\b the last backslash is at 4, so C:\a is made first; there it is
  // at 2, the drive root, and the recursion stops. A folder that already exists just makes
  // CreateDirectoryA fail, which is ignored.
  if (slash != std::string::npos && slash > 2) makeDirectory(path.substr(0, slash));
  CreateDirectoryA(path.c_str(), nullptr);
}

// Wine keeps \\server\share in the prefix's dosdevices\unc folder.
std::string makeShare(const std::string& server, const std::string& share) {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix == nullptr) return {};
  std::string unix = std::string("Z:") + prefix + "\\dosdevices\\unc\\" + server + "\\" + share;
  // WINEPREFIX is a Unix path, while makeDirectory splits only at backslashes.
  for (char& c : unix)
    if (c == '/') c = '\\';
  makeDirectory(unix);
  return "\\\\" + server + "\\" + share;
}

void writeFile(const std::string& path, const std::string& bytes) {
  // Written as a careful editor writes, with the file to itself: a program that has it
  // open for a moment (Zarvo reading it for a row's icon) makes it wait, not give up.
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int tries = 0; tries < 100; ++tries) {
    // Share mode 0 asks for sole use. Only a sharing violation is retried, for about 2 seconds
    // (100 times 20 ms); another error ends the loop at once.
    file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) break;
    Sleep(20);
  }
  // A test whose file was never written would go on to check something else.
  if (file == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "cannot write " << path << " (error " << GetLastError() << ")";
    return;
  }
  DWORD put = 0;
  if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) || put != bytes.size())
    ADD_FAILURE() << "cannot write all of " << path;
  CloseHandle(file);
}

void removeFile(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

namespace {

// The test program's own path, whole (the wide call: the ...A one counts bytes).
std::string programPath() {
  wchar_t wide[32768];
  const DWORD n = GetModuleFileNameW(nullptr, wide, sizeof wide / sizeof wide[0]);
  // A count equal to the buffer size means the path was cut short, and a cut path is worse than
  // none.
  if (n == 0 || n >= sizeof wide / sizeof wide[0]) return {};
  // The first call only measures, the second fills. Passing n instead of -1 keeps the terminating
  // NUL out of the count, and so out of the string.
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string path(bytes > 0 ? static_cast<size_t>(bytes) : 0, '\0');
  if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(n), path.data(), bytes, nullptr, nullptr);
  return path;
}

}  // namespace

std::string programFolder() {
  const std::string full = programPath();
  return full.substr(0, full.find_last_of('\\'));
}

std::string programBytes() {
  const std::string path = programPath();
  return path.empty() ? std::string() : readFile(path);
}

std::string readFile(const std::string& path) {
  // Sharing for writing lets a file be read while another program has it open to write. A file
  // that cannot be opened gives the same empty string as an empty one.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

namespace {
std::string winIniPath() {
  char folder[MAX_PATH + 1];
  const UINT n = GetWindowsDirectoryA(folder, sizeof folder);
  return std::string(folder, n < sizeof folder ? n : 0) + "\\win.ini";
}
}  // namespace

std::string winIni() { return readFile(winIniPath()); }
void setWinIni(const std::string& bytes) {
  // CREATE_ALWAYS in writeFile fails on a read-only or hidden file, so the attributes are reset
  // first.
  SetFileAttributesA(winIniPath().c_str(), FILE_ATTRIBUTE_NORMAL);
  writeFile(winIniPath(), bytes);
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void setAttributes(const std::string& path, uint32_t attributes) {
  SetFileAttributesA(path.c_str(), attributes);
}

bool makeFolderLink(const std::string& link, const std::string& target) {
  if (underWine()) {
    std::string from = unixName(link), to = unixName(target);
    // A missing link would pass the first test, as its attributes come back with all bits set;
    // exists rules that out.
    auto made = [&] { return (attributesOf(link) & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && exists(link); };
    return !from.empty() && !to.empty() &&
           runUnix("Z:\\bin\\ln -sfn " + inQuotes(to) + " " + inQuotes(from), made);
  }
  return CreateSymbolicLinkA(link.c_str(), target.c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
}

bool setFolderWritable(const std::string& path, bool writable) {
  if (underWine()) {
    std::string name = unixName(path);
    auto done = [&] {
      const DWORD attributes = attributesOf(path);
      // Without the first check, an unreadable path would have its read-only bit set and pass for
      // a folder made unwritable.
      return attributes != INVALID_FILE_ATTRIBUTES &&
             ((attributes & FILE_ATTRIBUTE_READONLY) == 0) == writable;
    };
    return !name.empty() &&
           runUnix(std::string("Z:\\bin\\chmod ") + (writable ? "u+w " : "a-w ") + inQuotes(name), done);
  }
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  attributes = writable ? attributes & ~FILE_ATTRIBUTE_READONLY : attributes | FILE_ATTRIBUTE_READONLY;
  return SetFileAttributesA(path.c_str(), attributes) != 0;
}

// Registers a file type in two steps: the ending's key names a kind, and the kind's key holds the
// verb's command. For ".zzz" the kind is ZarvoTestKind.zzz. An empty program removes both keys
// with all below them.
void setFileKind(const std::string& ending, const std::string& verb, const std::string& program) {
  const std::string classes = "Software\\Classes\\";
  const std::string kind = "ZarvoTestKind" + ending;
  if (program.empty()) {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, (classes + ending).c_str());
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, (classes + kind).c_str());
    return;
  }
  auto set = [](const std::string& key, const std::string& value) {
    HKEY opened;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened,
                        nullptr) != ERROR_SUCCESS)
      return;
    // The null name sets the key's default value, and a REG_SZ size includes the terminating NUL,
    // hence the + 1.
    RegSetValueExA(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(opened);
  };
  set(classes + ending, kind);
  set(classes + kind + "\\shell\\" + verb + "\\command", "\"" + program + "\" \"%1\"");
}

void setEnvironment(const std::string& name, const std::string& value) {
  // Changes the process's Win32 environment, not the C runtime's copy that std::getenv reads.
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}
void removeEnvironment(const std::string& name) { SetEnvironmentVariableA(name.c_str(), nullptr); }

ListHandle newList() {
  // For a child window the menu argument carries the control id, here 100.
  return CreateWindowA("LISTBOX", "", WS_CHILD | WS_VSCROLL | LBS_NOTIFY, 0, 0, 100, 100, listParent(),
                       reinterpret_cast<HMENU>(100), GetModuleHandleA(nullptr), nullptr);
}

// DestroyWindow works only on the thread that created the list.
void destroyList(ListHandle list) { DestroyWindow(static_cast<HWND>(list)); }

// Call this before the box appears. An unused answer stays in place for whichever message box
// comes next, even in a later test.
void answerNextBox(int button) { boxState.answer = button; }

Box lastBox() { return boxState.last; }
int boxesShown() { return boxState.shown; }

}  // namespace zarvo::fixture

// Every Windows-tier test runs with the answering hook in place.
#include <gtest/gtest.h>

namespace {
// The null check means the hook is installed once and serves the tests that follow. It covers only
// the thread that runs the tests.
class AnswerBoxes : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    using zarvo::fixture::boxState;
    if (boxState.hook == nullptr)
      boxState.hook = SetWindowsHookExA(WH_CBT, zarvo::fixture::boxHook, nullptr, GetCurrentThreadId());
  }
};
// Initialising this constant registers the listener before main, so the test main need not know of
// it. Append hands the listener's ownership to GoogleTest.
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new AnswerBoxes);
  return true;
}();
}  // namespace
