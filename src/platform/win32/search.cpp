#include "platform/search.h"

#include <windows.h>

#include "text/text.h"

namespace zarvo {

bool knownFolder(KnownFolder folder, char* buffer, int size) {
  if (size <= 0) return false;
  buffer[0] = '\0';
  const DWORD capacity = static_cast<DWORD>(size);
  DWORD n = 0;
  switch (folder) {
    case KnownFolder::Program: {
      n = GetModuleFileNameA(nullptr, buffer, capacity);
      if (n == 0 || n >= capacity) break;
      // The folder is the path up to its last separator.
      char* slash = nullptr;
      for (char* p = buffer; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/') slash = p;
      if (slash == nullptr) {
        n = 0;
        break;
      }
      *(slash == buffer + 2 && buffer[1] == ':' ? slash + 1 : slash) = '\0';
      return true;
    }
    case KnownFolder::System:
      n = GetSystemDirectoryA(buffer, capacity);
      break;
    case KnownFolder::Windows:
      n = GetWindowsDirectoryA(buffer, capacity);
      break;
  }
  if (n == 0 || n >= capacity) {
    buffer[0] = '\0';
    return false;
  }
  return true;
}

}  // namespace zarvo
