#include "platform/codepage.h"

#include <windows.h>

#include <string>

#include "platform/win32/system_text.h"

namespace zarvo {

int legacyCodePage() {
  // Where the manifest is not honoured (Windows before 10 version 1903) the process itself
  // runs in the legacy code page: its ...A calls take the bytes as stored, as they always did.
  if (GetACP() != CP_UTF8) return kUtf8CodePage;
  // The system's default, not the process's own: the UTF-8 manifest changes GetACP().
  wchar_t text[8] = {};
  if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, text, 8) <= 0) return 1252;
  int codePage = 0;
  for (const wchar_t* p = text; *p >= L'0' && *p <= L'9'; ++p) codePage = codePage * 10 + (*p - L'0');
  // "0" means a locale with no ANSI code page of its own: Unicode only.
  return codePage == 0 ? kUtf8CodePage : codePage;
}

int legacyToUtf8(int codePage, const char* bytes, int length, char* out, int capacity) {
  if (capacity <= 0) return -1;
  out[0] = '\0';
  if (length <= 0) return length == 0 ? 0 : -1;
  // A line is at most a few hundred bytes: each byte is at most one UTF-16 unit.
  wchar_t wide[1024];
  if (length > 1024) return -1;
  const int units = MultiByteToWideChar(static_cast<UINT>(codePage), 0, bytes, length, wide, 1024);
  if (units <= 0) return -1;
  const int written = WideCharToMultiByte(CP_UTF8, 0, wide, units, out, capacity - 1, nullptr, nullptr);
  if (written <= 0) {
    out[0] = '\0';
    return -1;
  }
  out[written] = '\0';
  return written;
}

}  // namespace zarvo
