// The program's environment: the variables it inherited or set.
#pragma once

namespace zarvo {

// The value of the environment variable `name`, its letter case ignored as the system
// ignores it. Returns the value's length (0 for a variable defined as empty), or -1 when
// no such variable is defined. `buffer` receives the value only when it fits whole
// (length < size); otherwise it holds "", so a caller can tell a value it has no room for.
//
// A 32-bit build on a 64-bit system reads the folders of programs as a 64-bit program sees
// them: for a name that nativeFolderVariable maps, the value of the variable it names
// (when that is defined).
int environmentVariable(const char* name, char* buffer, int size);

// The variable that holds, for a 32-bit program on a 64-bit system, the value a 64-bit
// program has for `name` (letter case ignored); null for every other name, the 32-bit
// folders' own names (%ProgramFiles(x86)%) among them. Both platform implementations use
// this one table.
inline const char* nativeFolderVariable(const char* name) {
  struct Pair {
    const char* name;
    const char* native;
  };
  static constexpr Pair kPairs[] = {{"PROGRAMFILES", "ProgramW6432"},
                                    {"COMMONPROGRAMFILES", "CommonProgramW6432"}};
  if (name == nullptr) return nullptr;
  for (const Pair& pair : kPairs) {
    const char* a = name;
    const char* b = pair.name;
    while (*a != '\0' && *b != '\0' && (*a >= 'a' && *a <= 'z' ? *a - 'a' + 'A' : *a) == *b) ++a, ++b;
    if (*a == '\0' && *b == '\0') return pair.native;
  }
  return nullptr;
}

}  // namespace zarvo
