// A stand-in child program for launch tests: it appends one line describing how it was
// started to the log named by ZARVO_RECORDER_LOG (or recorder.log beside the exe) and exits.
// Line: module= cmdline= args= cwd= show= ncmdshow= pid=, tab-separated, ending in CR LF.
#include <windows.h>

#include <string>

namespace {

// A name the system gives through a wide call, in the process's code page (UTF-8 under the
// manifest): the ...A calls count bytes, and a folder named in a script of three bytes a
// character does not fit their MAX_PATH.
template <class Call>
std::string systemName(Call call) {
  wchar_t wide[32768];
  const DWORD n = call(wide, static_cast<DWORD>(sizeof wide / sizeof wide[0]));
  if (n == 0 || n >= sizeof wide / sizeof wide[0]) return {};
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string text(bytes > 0 ? static_cast<size_t>(bytes) : 0, '\0');
  if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(n), text.data(), bytes, nullptr, nullptr);
  return text;
}

std::string moduleFileName(std::string* folder) {
  const std::string full = systemName([](wchar_t* b, DWORD size) { return GetModuleFileNameW(nullptr, b, size); });
  size_t slash = full.find_last_of("\\/");
  if (folder != nullptr) *folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
  return slash == std::string::npos ? full : full.substr(slash + 1);
}

std::string logPath() {
  const std::string named =
      systemName([](wchar_t* b, DWORD size) { return GetEnvironmentVariableW(L"ZARVO_RECORDER_LOG", b, size); });
  if (!named.empty()) return named;
  std::string folder;
  moduleFileName(&folder);
  return folder + "recorder.log";
}

std::string currentDirectory() {
  return systemName([](wchar_t* b, DWORD size) { return GetCurrentDirectoryW(size, b); });
}

// Appends `line` to the log. Wine does not make an append atomic across processes (it
// finds the end, then writes there), so runs started side by side could overwrite each
// other's lines (measured: 2 of 60 concurrent runs lost). A mutex of the log's own makes one
// run at a time find the end and write; a log held exclusively for a moment is tried again.
void append(const std::string& path, const std::string& line) {
  HANDLE turn = CreateMutexA(nullptr, FALSE, "zarvo-recorder-log");
  if (turn != nullptr) WaitForSingleObject(turn, 10000);
  for (int attempt = 0; attempt < 50; ++attempt) {
    HANDLE log = CreateFileA(path.c_str(), FILE_APPEND_DATA,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
      DWORD put = 0;
      WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &put, nullptr);
      CloseHandle(log);
      break;
    }
    if (GetLastError() != ERROR_SHARING_VIOLATION) break;
    Sleep(10);
  }
  if (turn != nullptr) {
    ReleaseMutex(turn);
    CloseHandle(turn);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR args, int showCommand) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  int shown = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;

  std::string line = "module=" + moduleFileName(nullptr);
  line += "\tcmdline=" + std::string(GetCommandLineA());
  line += "\targs=" + std::string(args != nullptr ? args : "");
  line += "\tcwd=" + currentDirectory();
  line += "\tshow=" + std::to_string(shown);
  line += "\tncmdshow=" + std::to_string(showCommand);
  line += "\tpid=" + std::to_string(GetCurrentProcessId());
  line += "\r\n";
  append(logPath(), line);
  return 0;
}
