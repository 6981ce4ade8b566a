// Calls of the system that exist only from some version of Windows on are looked up when
// first needed, never linked, so that the program still starts where they are missing.
#pragma once

namespace zarvo {

// A function of the system as a plain pointer, to be cast to its own type.
using SystemCall = void (*)();

// The function `name` of the loaded module `module` ("user32.dll"); nullptr where it has
// none, or the module is not loaded.
SystemCall lateBoundCall(const char* module, const char* name);

// The same, as a `Call`.
template <typename Call>
Call lateBound(const char* module, const char* name) {
  return reinterpret_cast<Call>(lateBoundCall(module, name));
}

}  // namespace zarvo
