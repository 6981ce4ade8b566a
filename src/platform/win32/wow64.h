// A 32-bit build on 64-bit Windows runs under WOW64: the system redirects its system folder
// to the 32-bit one. Names a user writes mean what the 64-bit desktop means, so the calls
// that look a program up, read its kind and start it turn that redirection off around
// themselves, and only there.
#pragma once

namespace zarvo::win32 {

// Whether this process is a 32-bit program on a 64-bit system.
bool runsUnderWow64();

// While it lives, the calling thread sees the file system as a 64-bit program does; it
// does nothing in a 64-bit build, on a 32-bit system, or where the system lacks the calls
// (they are looked up at run time, so the program still starts there).
class NativeFileView {
 public:
  NativeFileView();
  ~NativeFileView();
  NativeFileView(const NativeFileView&) = delete;
  NativeFileView& operator=(const NativeFileView&) = delete;

 private:
  void* previous_ = nullptr;
  bool turnedOff_ = false;
};

}  // namespace zarvo::win32
