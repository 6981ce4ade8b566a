// The program's environment: the variables it inherited or set.
#pragma once

namespace zarvo {

// The value of the environment variable `name`, its letter case ignored as the system
// ignores it. Returns the value's length (0 for a variable defined as empty), or -1 when
// no such variable is defined. `buffer` receives the value only when it fits whole
// (length < size); otherwise it holds "", so a caller can tell a value it has no room for.
int environmentVariable(const char* name, char* buffer, int size);

}  // namespace zarvo
