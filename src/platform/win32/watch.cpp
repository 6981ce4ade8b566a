#include "platform/watch.h"

#include <windows.h>

#include <string>

#include "platform/win32/system_text.h"

namespace zarvo {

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
  std::wstring wide;
  if (!win32::toWide(folder.c_str(), wide)) return kNoWatch;
  HANDLE handle = FindFirstChangeNotificationW(wide.c_str(), FALSE, changes);
  return handle == INVALID_HANDLE_VALUE ? kNoWatch : static_cast<FolderWatch>(handle);
}

bool watchAgain(FolderWatch watch) {
  return watch != kNoWatch && FindNextChangeNotification(static_cast<HANDLE>(watch)) != FALSE;
}

void stopWatching(FolderWatch watch) {
  if (watch != kNoWatch) FindCloseChangeNotification(static_cast<HANDLE>(watch));
}

}  // namespace zarvo
