// The profile file WIN.INI.
#pragma once
#include <cstddef>

namespace zarvo {

// Copies the value of `key` in `section` (or `fallback`) into `buffer`, cut to
// size - 1 characters. Returns the characters copied.
int readProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                      int size);

// The value of `key` read as an integer (leading digits), or `fallback` when the key is missing.
// Returned as the system returns it: a 32-bit value the caller narrows as it needs.
int readProfileInt(const char* section, const char* key, int fallback);

// One key of a save and its value's text.
struct ProfileKey {
  const char* key;
  const char* value;
};

// Saves `count` keys of `section` at once, whole or not at all: only the bytes of those keys'
// values change (a missing key or section is added), every other byte of the file stays as it
// was, in any encoding and line end the file has. The save holds the file alone from its read
// to its last write, and saves of other instances wait for it. false, the file byte for byte as
// it was, when any step fails (a full disk, access denied, the file held open elsewhere).
bool writeProfileKeys(const char* section, const ProfileKey* keys, size_t count);

// Saves one key: writeProfileKeys with that key alone.
bool writeProfileString(const char* section, const char* key, const char* value);

}  // namespace zarvo
