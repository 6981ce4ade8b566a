#include "platform/files.h"

#include <windows.h>

#include <cstdint>
#include <string>

#include "text/text.h"

namespace zarvo {

namespace {

// The system's open-file call of old kept the path in a record of 128 bytes; today's
// paths do not fit it. The same four uses are made here with calls that have no such
// limit, and a name without a folder is looked for where that call looked: the folder of
// the running program, the current directory, the system and Windows folders, then PATH.
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string systemText(DWORD (*call)(LPSTR, UINT)) {
  char buffer[MAX_PATH + 1];
  const UINT n = call(buffer, sizeof buffer);
  return n == 0 || n >= sizeof buffer ? std::string() : std::string(buffer, n);
}

std::string searchFolders() {
  std::string folders;
  char buffer[MAX_PATH + 1];
  DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  if (n > 0 && n < sizeof buffer) folders = folderOf(std::string(buffer, n));
  n = GetCurrentDirectoryA(sizeof buffer, buffer);
  if (n > 0 && n < sizeof buffer) folders += ";" + std::string(buffer, n);
  folders += ";" + systemText([](LPSTR b, UINT size) -> DWORD { return GetSystemDirectoryA(b, size); });
  folders += ";" + systemText([](LPSTR b, UINT size) -> DWORD { return GetWindowsDirectoryA(b, size); });
  const DWORD needed = GetEnvironmentVariableA("PATH", nullptr, 0);
  if (needed > 0) {
    std::string path(needed, '\0');
    const DWORD got = GetEnvironmentVariableA("PATH", path.data(), needed);
    if (got > 0 && got < needed) folders += ";" + path.substr(0, got);
  }
  return folders;
}

bool hasFolder(const char* name) {
  for (const char* p = name; *p != '\0'; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') return true;
  return false;
}

// The full path `name` stands for: found by the search when it has no folder (and
// `search`), else formed from the current directory. "" when there is none.
std::string fullPathFor(const char* name, bool search) {
  std::string result(32768, '\0');
  DWORD n = 0;
  if (search && !hasFolder(name))
    n = SearchPathA(searchFolders().c_str(), name, nullptr, static_cast<DWORD>(result.size()), result.data(),
                    nullptr);
  else
    n = GetFullPathNameA(name, static_cast<DWORD>(result.size()), result.data(), nullptr);
  if (n == 0 || n >= result.size()) return {};
  result.resize(n);
  return result;
}

}  // namespace

int openFile(const char* name, FileRecord& record, uint16_t mode) {
  record.errorCode = 0;
  const bool creating = (mode & kOfCreate) != 0;
  std::string path = (mode & kOfReopen) ? std::string(record.path) : fullPathFor(name, !creating);
  if (path.empty()) {
    // Where it was looked for, for the caller's message: the name from the current directory.
    record.errorCode = ERROR_FILE_NOT_FOUND;
    return kFileError;
  }
  if (mode & kOfDelete) {
    if (!DeleteFileA(path.c_str())) {
      record.errorCode = static_cast<uint16_t>(GetLastError());
      return kFileError;
    }
    copyBounded(record.path, path.c_str());
    return 0;
  }
  const bool writing = (mode & kOfWrite) != 0;
  HANDLE file = CreateFileA(path.c_str(), writing ? GENERIC_WRITE : GENERIC_READ,
                            FILE_SHARE_READ | (writing ? 0 : FILE_SHARE_WRITE), nullptr,
                            creating ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    record.errorCode = static_cast<uint16_t>(GetLastError());
    return kFileError;
  }
  // Recorded whole or not at all: a cut path would be some other file.
  if (!(mode & kOfReopen) && !copyWhole(record.path, path.c_str())) {
    CloseHandle(file);
    record.errorCode = ERROR_FILENAME_EXCED_RANGE;
    return kFileError;
  }
  if (mode & kOfExist) {
    CloseHandle(file);
    return 0;
  }
  // A file handle's value fits the int the file calls take (the system's own HFILE).
  return static_cast<int>(reinterpret_cast<intptr_t>(file));
}

int readFile(int file, void* buffer, int count) {
  UINT got = _lread(static_cast<HFILE>(file), buffer, static_cast<UINT>(count));
  return got == static_cast<UINT>(HFILE_ERROR) ? kFileError : static_cast<int>(got);
}

long seekFile(int file, long offset, int origin) {
  LONG position = _llseek(static_cast<HFILE>(file), offset, origin);
  return position == HFILE_ERROR ? -1 : position;
}

int writeFile(int file, const void* data, int count) {
  UINT put = _lwrite(static_cast<HFILE>(file), static_cast<LPCCH>(data), static_cast<UINT>(count));
  return put == static_cast<UINT>(HFILE_ERROR) ? kFileError : static_cast<int>(put);
}

void closeFile(int file) { _lclose(static_cast<HFILE>(file)); }

bool fileStamp(const char* path, FileStamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return false;
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  stamp.writeTime = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                    data.ftLastWriteTime.dwLowDateTime;
  stamp.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

}  // namespace zarvo
