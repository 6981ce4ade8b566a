// Text from the system in the process's code page (UTF-8 under the program's manifest),
// read through the wide calls where the ...A ones lose text.
#pragma once
#include <string>

namespace zarvo::win32 {

// The value of the environment variable `name` (letter case ignored), whole; false when no
// such variable is defined. GetEnvironmentVariableA cuts a value holding non-ASCII short
// under the UTF-8 code page on Wine, without an error; the wide call does not.
bool environmentValue(const char* name, std::string& value);

// `text` in the process's code page, as UTF-16 for the wide calls ("" for none).
std::wstring wideText(const char* text);

}  // namespace zarvo::win32
