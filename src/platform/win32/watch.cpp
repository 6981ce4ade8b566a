#include "platform/watch.h"

#include <windows.h>

#include <string>

namespace zarvo {

namespace {

// The text's wide form, in the code page the …A calls use (UTF-8 under the manifest).
std::wstring wide(const std::string& text) {
  const int units = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (units <= 0) return {};
  std::wstring out(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), units);
  out.resize(static_cast<size_t>(units - 1));
  return out;
}

uint64_t joined(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

}  // namespace

FileStamp fileStamp(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FileStamp stamp;
  if (!GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data)) return stamp;
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return stamp;  // no menu file
  stamp.exists = true;
  stamp.lastWrite = joined(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
  stamp.size = joined(data.nFileSizeHigh, data.nFileSizeLow);
  return stamp;
}

FolderWatch watchFolderOf(const char* path) {
  const std::string full = path;
  const size_t slash = full.find_last_of("\\/");
  if (slash == std::string::npos) return kNoWatch;
  // "C:\" keeps its backslash: "C:" alone would be the drive's current directory.
  const std::string folder = full.substr(0, slash == 2 && full[1] == ':' ? 3 : slash);
  // A save by rename makes and renames names; a save in place writes; a touch only
  // changes attributes.
  const DWORD changes = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                        FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_ATTRIBUTES;
  HANDLE handle = FindFirstChangeNotificationW(wide(folder).c_str(), FALSE, changes);
  return handle == INVALID_HANDLE_VALUE ? kNoWatch : static_cast<FolderWatch>(handle);
}

bool watchAgain(FolderWatch watch) {
  return watch != kNoWatch && FindNextChangeNotification(static_cast<HANDLE>(watch)) != FALSE;
}

void stopWatching(FolderWatch watch) {
  if (watch != kNoWatch) FindCloseChangeNotification(static_cast<HANDLE>(watch));
}

}  // namespace zarvo
