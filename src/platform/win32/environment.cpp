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
  if (name == nullptr) return false;
  const int nameUnits = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
  if (nameUnits <= 0) return false;
  std::vector<wchar_t> wideName(static_cast<size_t>(nameUnits));
  MultiByteToWideChar(CP_ACP, 0, name, -1, wideName.data(), nameUnits);

  // 0 is both an empty value and no variable; only the error code tells them apart. The
  // value may change between the calls: ask again until it fits.
  std::vector<wchar_t> wide(256);
  DWORD n;
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    n = GetEnvironmentVariableW(wideName.data(), wide.data(), static_cast<DWORD>(wide.size()));
    if (n < wide.size()) break;
    wide.resize(n + 1);
  }
  if (n == 0) return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return true;
  value.resize(static_cast<size_t>(bytes));
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(n), value.data(), bytes, nullptr, nullptr);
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
