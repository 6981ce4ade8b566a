#include "platform/profile.h"

#include <windows.h>

namespace zarvo {

int readProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                      int size) {
  if (size <= 0) return 0;
  return static_cast<int>(GetProfileStringA(section, key, fallback, buffer, static_cast<DWORD>(size)));
}

int readProfileInt(const char* section, const char* key, int fallback) {
  return static_cast<int>(GetProfileIntA(section, key, fallback));
}

bool writeProfileString(const char* section, const char* key, const char* value) {
  return WriteProfileStringA(section, key, value) != FALSE;
}

}  // namespace zarvo
