// The file system as a 64-bit program sees it, for the scope of one of these: a 32-bit
// build on a 64-bit system otherwise sees the 32-bit system folder where the launcher
// looks in the 64-bit one. Nothing changes for a 64-bit build.
#pragma once
#include <windows.h>

namespace zarvo::fixture {

inline bool underWow64() {
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

class NativeView {
 public:
  NativeView() : off_(underWow64() && Wow64DisableWow64FsRedirection(&previous_)) {}
  ~NativeView() {
    if (off_) Wow64RevertWow64FsRedirection(previous_);
  }
  NativeView(const NativeView&) = delete;
  NativeView& operator=(const NativeView&) = delete;

 private:
  PVOID previous_ = nullptr;
  bool off_;
};

}  // namespace zarvo::fixture
