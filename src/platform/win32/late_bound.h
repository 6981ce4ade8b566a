// Calls of the system that exist only from some version of Windows on are looked up when
// first needed, never linked, so that the program still starts where they are missing.
#pragma once
#include <windows.h>

namespace zarvo::win32 {

// The function `name` of the loaded module `module` as a `Call`; nullptr where it has none.
template <typename Call>
Call lateBound(const char* module, const char* name) {
  HMODULE handle = GetModuleHandleA(module);
  if (handle == nullptr) return nullptr;
  // GetProcAddress gives a pointer to a function of another type: cast through a plain one.
  return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(handle, name)));
}

}  // namespace zarvo::win32
