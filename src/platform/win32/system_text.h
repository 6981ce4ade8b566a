// Text from the system in the process's code page (UTF-8 under the program's manifest),
// read through the wide calls where the ...A ones lose text.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "path/path.h"

namespace zarvo::win32 {

// The value of the environment variable `name` (letter case ignored), whole; false when no
// such variable is defined. GetEnvironmentVariableA cuts a value holding non-ASCII short
// under the UTF-8 code page on Wine, without an error; the wide call does not.
bool environmentValue(const char* name, std::string& value);

// `units` UTF-16 units in the process's code page, and the other way round (with its NUL).
// false (and nothing) when the system cannot convert them.
bool fromWide(const wchar_t* units, size_t count, std::string& text);
bool toWide(const char* text, std::wstring& units);

// What a call that hands over a name (a path, a folder) gave.
enum class Name : uint8_t {
  Given,
  None,     // the call failed or gave nothing
  TooLong,  // longer than the longest name Zarvo accepts: refused, never cut
};

// The name `call(buffer, capacity)` gives, in the process's code page. `call` is a wide call
// or wraps one: it fills `buffer` as the ...W calls do and returns the units written (no
// NUL), the units it would need, or `capacity` itself when it cut the name
// (GetModuleFileNameW), and 0 on failure. The buffer holds the longest name Zarvo accepts,
// kMaxPath units: the ...A calls count bytes, and a name of 100 characters of a script of
// three bytes a character does not fit the MAX_PATH bytes they were given.
template <class Call>
Name systemName(Call&& call, std::string& name) {
  name.clear();
  wchar_t wide[kMaxPath + 1];
  const DWORD n = call(wide, static_cast<DWORD>(kMaxPath + 1));
  if (n == 0) return Name::None;
  if (n > kMaxPath) return Name::TooLong;
  return fromWide(wide, n, name) ? Name::Given : Name::None;
}

// The same for a call that names something itself (GetFullPathNameW, SearchPathW): `name`
// given to it in the wide form. None when `name` cannot be converted.
template <class Call>
Name systemNameFor(const char* name, Call&& call, std::string& result) {
  std::wstring wide;
  result.clear();
  if (!toWide(name, wide)) return Name::None;
  return systemName([&](wchar_t* buffer, DWORD capacity) { return call(wide.c_str(), buffer, capacity); }, result);
}

}  // namespace zarvo::win32
