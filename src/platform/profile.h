// The profile file WIN.INI.
#pragma once

namespace zarvo {

// Copies the value of `key` in `section` (or `fallback`) into `buffer`, cut to
// size - 1 characters. Returns the characters copied.
int readProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                      int size);

// The value of `key` read as an integer (leading digits), or `fallback` when the key is missing.
// Returned as the system returns it: a 32-bit value the caller narrows as it needs.
int readProfileInt(const char* section, const char* key, int fallback);

// Writes `value` under `key`. false when the profile could not be written.
bool writeProfileString(const char* section, const char* key, const char* value);

}  // namespace zarvo
