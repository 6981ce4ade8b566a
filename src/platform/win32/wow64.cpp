/*
 * Looks the WOW64 functions up once, at first use, and serves every later request from that one
 * table. A NativeFileView keeps the value the system hands out when redirection goes off, and its
 * destructor gives it back.
 */
#include "platform/win32/wow64.h"

#include "platform/late_bound.h"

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

const Wow64Calls& calls() {
  static const Wow64Calls found = [] {
    Wow64Calls c;
    BOOL wow64 = FALSE;
    if (auto isWow64 = lateBound<IsWow64ProcessCall>("kernel32.dll", "IsWow64Process"))
      c.underWow64 = isWow64(GetCurrentProcess(), &wow64) && wow64;
    // Outside WOW64 both pointers stay null, and that is what makes a NativeFileView do nothing.
    if (c.underWow64) {
      c.disable = lateBound<DisableRedirectionCall>("kernel32.dll", "Wow64DisableWow64FsRedirection");
      c.revert = lateBound<RevertRedirectionCall>("kernel32.dll", "Wow64RevertWow64FsRedirection");
    }
    return c;
  }();
  return found;
}

}  // namespace

bool runsUnderWow64() { return calls().underWow64; }

NativeFileView::NativeFileView() {
  const Wow64Calls& c = calls();
  // Redirection is turned off only when the call to turn it back on was found too.
  if (c.disable != nullptr && c.revert != nullptr) turnedOff_ = c.disable(&previous_) != FALSE;
}

// The system keeps this setting per thread, so a view must end on the thread that made it.
NativeFileView::~NativeFileView() {
  if (turnedOff_) calls().revert(previous_);
}

}  // namespace zarvo::win32
