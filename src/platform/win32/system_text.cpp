/*
 * Converts text between UTF-16 and the process's code page. Both directions ask the system for the
 * length, size the string to it, then convert, and a second count that differs from the first is a
 * failure.
 */
#include "platform/win32/system_text.h"

namespace zarvo::win32 {

bool fromWide(const wchar_t* units, size_t count, std::string& text) {
  text.clear();
  // The system call rejects a length of 0, so empty text is answered here.
  if (count == 0) return true;
  const int length = static_cast<int>(count);
  const int bytes = WideCharToMultiByte(CP_ACP, 0, units, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  text.resize(static_cast<size_t>(bytes));
  if (WideCharToMultiByte(CP_ACP, 0, units, length, text.data(), bytes, nullptr, nullptr) != bytes) {
    text.clear();
    return false;
  }
  return true;
}

bool toWide(const char* text, std::wstring& units) {
  units.clear();
  if (text == nullptr) return false;
  // With -1 as the length the count includes the NUL: "abc" gives 4, and "" gives 1 and still
  // succeeds.
  const int count = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (count <= 0) return false;
  units.resize(static_cast<size_t>(count));
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, units.data(), count) != count) return false;
  units.resize(static_cast<size_t>(count - 1));  // the NUL stays behind the string's end
  return true;
}

}  // namespace zarvo::win32
