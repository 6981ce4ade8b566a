#include "platform/executable.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/system_text.h"
#include "platform/win32/wow64.h"

namespace zarvo {

namespace {

bool isFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Whether the system runs DOS and 16-bit programs: the virtual DOS machine (ntvdm.exe on
// 32-bit Windows that has it, winevdm.exe under Wine) is there. 64-bit Windows has none.
bool runsDosPrograms() {
  for (UINT(WINAPI * get)(LPWSTR, UINT) : {&GetSystemDirectoryW, &GetSystemWow64DirectoryW}) {
    std::string folder;
    if (win32::systemName([get](wchar_t* b, DWORD n) { return get(b, n); }, folder) != win32::Name::Given) continue;
    for (const char* vdm : {"\\ntvdm.exe", "\\winevdm.exe"})
      if (isFile(folder + vdm)) return true;
  }
  return false;
}

bool runs64BitPrograms() {
  SYSTEM_INFO info;
  GetNativeSystemInfo(&info);
  return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
         info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_ARM64;
}

}  // namespace

Startable startableAs(const char* path) {
  const win32::NativeFileView view;  // the file as the 64-bit desktop sees it
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return Startable::Missing;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Startable::Folder;
  // The system's own reading of the file's header.
  DWORD type = 0;
  if (GetBinaryTypeA(path, &type)) {
    switch (type) {
      case SCS_32BIT_BINARY:
        return Startable::Program;
      case SCS_64BIT_BINARY:
        return runs64BitPrograms() ? Startable::Program : Startable::NotProgram;
      case SCS_DOS_BINARY:
      case SCS_WOW_BINARY:
      case SCS_PIF_BINARY:
        return runsDosPrograms() ? Startable::Program : Startable::NotProgram;
      default:
        return Startable::NotProgram;
    }
  }
  // No program: CreateProcess hands a batch file to the command interpreter.
  if (isCommandFileName(path)) return Startable::CommandFile;
  return Startable::NotProgram;
}

}  // namespace zarvo
