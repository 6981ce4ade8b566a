#include "platform/environment.h"

#include <windows.h>

namespace zarvo {

int environmentVariable(const char* name, char* buffer, int size) {
  char none[1];
  if (size <= 0) {
    buffer = none;
    size = 0;
  }
  // 0 is both an empty value and no variable; only the error code tells them apart.
  SetLastError(ERROR_SUCCESS);
  DWORD n = GetEnvironmentVariableA(name, buffer, static_cast<DWORD>(size));
  if (n == 0) {
    if (size > 0) buffer[0] = '\0';
    return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? -1 : 0;
  }
  // A value without room comes back as the size it needs, its NUL included, and the
  // buffer is left as it was.
  if (n >= static_cast<DWORD>(size)) {
    if (size > 0) buffer[0] = '\0';
    return static_cast<int>(n - 1);
  }
  return static_cast<int>(n);
}

}  // namespace zarvo
