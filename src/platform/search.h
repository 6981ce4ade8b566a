// The folders the system keeps programs in, where a program named without a folder is
// looked for (launch/search.h has the order).
#pragma once
#include <cstdint>

namespace zarvo {

enum class KnownFolder : uint8_t {
  Program,  // the folder of the running program
  System,   // the system folder (C:\WINDOWS\SYSTEM32)
  Windows,  // the Windows folder (C:\WINDOWS)
};

// The full path of `folder`, without a trailing separator but a root's. false (and the
// buffer "") when the system gives none or it does not fit in size - 1 bytes.
bool knownFolder(KnownFolder folder, char* buffer, int size);

}  // namespace zarvo
