#include "platform/late_bound.h"

#include <windows.h>

namespace zarvo {

SystemCall lateBoundCall(const char* module, const char* name) {
  HMODULE handle = GetModuleHandleA(module);
  if (handle == nullptr) return nullptr;
  // GetProcAddress gives a pointer to a function of another type: cast through a plain one.
  return reinterpret_cast<SystemCall>(GetProcAddress(handle, name));
}

}  // namespace zarvo
