#include "platform/environment.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/system_text.h"
#include "platform/win32/wow64.h"
#include "text/text.h"

namespace zarvo {

namespace win32 {

bool environmentValue(const char* name, std::string& value) {
  value.clear();
  std::wstring wideName;
  if (!toWide(name, wideName)) return false;

  // 0 is both an empty value and no variable; only the error code tells them apart. The
  // value may change between the calls: ask again until it fits.
  std::vector<wchar_t> wide(256);
  DWORD n;
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    n = GetEnvironmentVariableW(wideName.c_str(), wide.data(), static_cast<DWORD>(wide.size()));
    if (n < wide.size()) break;
    wide.resize(n + 1);
  }
  if (n == 0) return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
  fromWide(wide.data(), n, value);  // a value the system cannot convert reads as empty
  return true;
}

}  // namespace win32

int environmentVariable(const char* name, char* buffer, int size) {
  if (size > 0) buffer[0] = '\0';
  std::string value;
  const char* native = win32::runsUnderWow64() ? nativeFolderVariable(name) : nullptr;
  if (native == nullptr || !win32::environmentValue(native, value))
    if (!win32::environmentValue(name, value)) return -1;
  // A value without room leaves the buffer empty, so that the caller can tell.
  if (size > 0 && value.size() < static_cast<size_t>(size)) copyBounded(buffer, static_cast<size_t>(size), value.c_str());
  return static_cast<int>(value.size());
}

}  // namespace zarvo
