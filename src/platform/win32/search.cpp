#include "platform/search.h"

#include <windows.h>

#include <string>

#include "platform/win32/system_text.h"
#include "text/text.h"

namespace zarvo {

namespace {

// A system call that fills a buffer of MAX_PATH + 1 characters; "" when it fails or the
// text does not fit.
template <typename Call>
std::string systemText(Call call) {
  char buffer[MAX_PATH + 1];
  DWORD n = call(buffer, static_cast<DWORD>(sizeof buffer));
  return n == 0 || n >= sizeof buffer ? std::string() : std::string(buffer, n);
}

std::string folderOfThisProgram() {
  std::string path =
      systemText([](char* b, DWORD n) { return GetModuleFileNameA(nullptr, b, n); });
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string environmentPath() {
  std::string value;
  win32::environmentValue("PATH", value);
  return value;
}

}  // namespace

bool searchProgram(const char* program, char* found, int size) {
  if (size <= 0) return false;
  found[0] = '\0';
  if (program == nullptr || program[0] == '\0') return false;
  // The order CreateProcess searches in, written out so that no search mode of the system
  // moves the current directory behind the system folders.
  std::string folders = folderOfThisProgram();
  folders += ';' + systemText([](char* b, DWORD n) { return GetCurrentDirectoryA(n, b); });
  folders += ';' + systemText([](char* b, DWORD n) { return GetSystemDirectoryA(b, n); });
  folders += ';' + systemText([](char* b, DWORD n) { return GetWindowsDirectoryA(b, n); });
  folders += ';' + environmentPath();

  char path[MAX_PATH + 1];
  DWORD n = SearchPathA(folders.c_str(), program, ".exe", sizeof path, path, nullptr);
  if (n == 0 || n >= sizeof path) return false;
  // The search stops at a folder of that name as it would at a file; a folder cannot start.
  DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  copyBounded(found, static_cast<size_t>(size), path);
  return true;
}

}  // namespace zarvo
