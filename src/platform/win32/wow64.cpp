#include "platform/win32/wow64.h"

#include <windows.h>

namespace zarvo::win32 {

namespace {

using IsWow64ProcessCall = BOOL(WINAPI*)(HANDLE, PBOOL);
using DisableRedirectionCall = BOOL(WINAPI*)(PVOID*);
using RevertRedirectionCall = BOOL(WINAPI*)(PVOID);

struct Wow64Calls {
  bool underWow64 = false;
  DisableRedirectionCall disable = nullptr;
  RevertRedirectionCall revert = nullptr;
};

// Looked up once; cast through a plain function pointer, as GetProcAddress's result must be.
template <typename Call>
Call lookUp(HMODULE module, const char* name) {
  return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const Wow64Calls& calls() {
  static const Wow64Calls found = [] {
    Wow64Calls c;
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == nullptr) return c;
    BOOL wow64 = FALSE;
    if (auto isWow64 = lookUp<IsWow64ProcessCall>(kernel, "IsWow64Process"))
      c.underWow64 = isWow64(GetCurrentProcess(), &wow64) && wow64;
    if (c.underWow64) {
      c.disable = lookUp<DisableRedirectionCall>(kernel, "Wow64DisableWow64FsRedirection");
      c.revert = lookUp<RevertRedirectionCall>(kernel, "Wow64RevertWow64FsRedirection");
    }
    return c;
  }();
  return found;
}

}  // namespace

bool runsUnderWow64() { return calls().underWow64; }

NativeFileView::NativeFileView() {
  const Wow64Calls& c = calls();
  if (c.disable != nullptr && c.revert != nullptr) turnedOff_ = c.disable(&previous_) != FALSE;
}

NativeFileView::~NativeFileView() {
  if (turnedOff_) calls().revert(previous_);
}

}  // namespace zarvo::win32
