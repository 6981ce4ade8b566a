#include "platform/files.h"

#include <windows.h>

#include <cstdint>
#include <string>

#include "path/path.h"
#include "platform/win32/system_text.h"
#include "text/text.h"

namespace zarvo {

namespace {

// The system's open-file call of old kept the path in a record of 128 bytes; today's
// paths do not fit it. The same four uses are made here with calls that have no such
// limit, and a name without a folder is looked for where that call looked: the folder of
// the running program, the current directory, the system and Windows folders, then PATH.
std::string searchFolders() {
  std::string folders;
  std::string name;
  if (win32::systemName([](wchar_t* b, DWORD size) { return GetModuleFileNameW(nullptr, b, size); }, name) ==
      win32::Name::Given)
    folders = name.substr(0, folderLength(name.c_str()));
  if (win32::systemName([](wchar_t* b, DWORD size) { return GetCurrentDirectoryW(size, b); }, name) ==
      win32::Name::Given)
    folders += ";" + name;
  if (win32::systemName([](wchar_t* b, DWORD size) { return GetSystemDirectoryW(b, size); }, name) ==
      win32::Name::Given)
    folders += ";" + name;
  if (win32::systemName([](wchar_t* b, DWORD size) { return GetWindowsDirectoryW(b, size); }, name) ==
      win32::Name::Given)
    folders += ";" + name;
  if (win32::environmentValue("PATH", name)) folders += ";" + name;
  return folders;
}

// The full path `name` stands for: found by the search when it has no folder (and
// `search`), else formed from the current directory; TooLong when it is longer than Zarvo
// takes.
win32::Name fullPathFor(const char* name, bool search, std::string& path) {
  if (search && nameOffset(name) == 0) {
    const std::string folders = searchFolders();
    std::wstring wideFolders;
    if (!win32::toWide(folders.c_str(), wideFolders)) return win32::Name::None;
    return win32::systemNameFor(name, [&](const wchar_t* wide, wchar_t* buffer, DWORD size) {
      return SearchPathW(wideFolders.c_str(), wide, nullptr, size, buffer, nullptr);
    }, path);
  }
  return win32::systemNameFor(name, [](const wchar_t* wide, wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(wide, size, buffer, nullptr);
  }, path);
}

}  // namespace

int openFile(const char* name, FileRecord& record, uint16_t mode) {
  record.errorCode = 0;
  const bool creating = (mode & kOfCreate) != 0;
  std::string path = record.path;
  const win32::Name found = (mode & kOfReopen) ? win32::Name::Given : fullPathFor(name, !creating, path);
  if (found != win32::Name::Given || path.empty()) {
    // A name longer than Zarvo takes is refused as that, never looked for cut.
    record.errorCode = found == win32::Name::TooLong ? ERROR_FILENAME_EXCED_RANGE : ERROR_FILE_NOT_FOUND;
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
