/*
 * Finds the program's own folder, the system folder or the Windows folder and writes it to the
 * caller's buffer. Each name is fetched through win32::systemName, which converts it from UTF-16
 * and refuses one that is too long. The buffer is emptied first, and only a name that was given
 * goes on to copyWhole.
 */
#include "platform/search.h"

#include <windows.h>

#include <string>

#include "path/path.h"
#include "platform/win32/system_text.h"
#include "text/text.h"

namespace zarvo {

bool knownFolder(KnownFolder folder, char* buffer, int size) {
  if (size <= 0) return false;
  buffer[0] = '\0';
  std::string path;
  win32::Name got = win32::Name::None;
  switch (folder) {
    case KnownFolder::Program:
      got = win32::systemName([](wchar_t* b, DWORD n) { return GetModuleFileNameW(nullptr, b, n); }, path);
      // The folder is the path up to its last separator.
      if (got == win32::Name::Given && folderLength(path.c_str()) == 0) got = win32::Name::None;
      path.resize(folderLength(path.c_str()));
      break;
    case KnownFolder::System:
      got = win32::systemName([](wchar_t* b, DWORD n) { return GetSystemDirectoryW(b, n); }, path);
      break;
    case KnownFolder::Windows:
      got = win32::systemName([](wchar_t* b, DWORD n) { return GetWindowsDirectoryW(b, n); }, path);
      break;
  }
  // A value outside the three cases leaves got at None, so it fails here with the buffer empty.
  return got == win32::Name::Given && copyWhole(buffer, static_cast<size_t>(size), path.c_str());
}

}  // namespace zarvo
