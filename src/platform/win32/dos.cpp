// The DOS services over Win32. DOS keeps one current directory per drive; the Windows
// CRT keeps it in the "=X:" environment variables, and Wine's msvcrt does not, so this
// file keeps those variables itself. That is correct on Windows and on Wine alike.
#include "platform/dos.h"
#include "platform/win32/system_text.h"
#include "platform/win32/wow64.h"

#include <windows.h>

#include <optional>
#include <string>

#include "path/path.h"
#include "text/text.h"

namespace zarvo {

namespace {

// Whether `drive` is there. A drive's root that answers with its attributes is; asking
// for the drive's type or the list of drives costs about a millisecond a call under Wine
// (a round trip to its mount manager), the root's attributes some microseconds, so the type
// is asked only of a drive whose root does not answer (one without a medium, or none).
bool driveExists(int drive) {
  if (!isDriveNumber(drive)) return false;
  const std::string root = driveRoot(drive);
  if (GetFileAttributesA(root.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  return GetDriveTypeA(root.c_str()) != DRIVE_NO_ROOT_DIR;
}

// The process's current directory, whole; "" when the system gives none or one longer
// than Zarvo takes (which no drive or share then stands for).
std::string processDirectory() {
  std::string directory;
  return win32::systemName([](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); },
                           directory) == win32::Name::Given
             ? directory
             : std::string();
}

// "C:\DIR\" -> "C:\DIR"; a root keeps its backslash.
std::string withoutTrailingSlash(std::string path) {
  path.resize(lengthWithoutTrailingSeparators(path.c_str(), path.size()));
  return path;
}

void rememberDirectory(int drive, const std::string& directory) {
  char name[] = {'=', driveLetter(drive), ':', '\0'};
  SetEnvironmentVariableA(name, withoutTrailingSlash(directory).c_str());
}

std::string rememberedDirectory(int drive) {
  char name[] = {'=', driveLetter(drive), ':', '\0'};
  std::string value;
  if (!win32::environmentValue(name, value) || value.empty()) return driveRoot(drive);
  return withoutTrailingSlash(value);
}

}  // namespace

int32_t fileAttributes(const char* path) {
  const win32::NativeFileView view;  // programs are looked up as the 64-bit desktop sees them
  DWORD attributes = GetFileAttributesA(path);
  return attributes == INVALID_FILE_ATTRIBUTES ? -1 : static_cast<int32_t>(attributes & 0x7fffffff);
}

int currentDrive() { return driveOfPath(processDirectory().c_str()); }

void selectDrive(int drive) {
  int current = currentDrive();
  if (drive == current || !driveExists(drive)) return;
  if (current != 0) rememberDirectory(current, processDirectory());
  if (!SetCurrentDirectoryA(rememberedDirectory(drive).c_str())) {
    SetCurrentDirectoryA(driveRoot(drive).c_str());
  }
}

bool currentDirectory(int drive, char* buffer, int size) {
  if (size <= 0) return false;
  buffer[0] = '\0';
  if (drive == 0) {  // wherever the process stands, a network folder too
    const std::string here = processDirectory();
    if (here.empty() || driveOfPath(here.c_str()) != 0) return false;
    copyBounded(buffer, static_cast<size_t>(size), withoutTrailingSlash(here).c_str());
    return true;
  }
  if (!driveExists(drive)) return false;
  std::string directory =
      drive == currentDrive() ? withoutTrailingSlash(processDirectory()) : rememberedDirectory(drive);
  copyBounded(buffer, static_cast<size_t>(size), directory.c_str());
  return true;
}

int changeDirectory(const char* path) {
  int current = currentDrive();
  int target = driveOfPath(path);
  if (target == 0 || target == current) {
    if (!SetCurrentDirectoryA(path)) return static_cast<int>(GetLastError());
    // Kept for the drive the process now stands on: a network folder is no drive's, and
    // must not become the directory the drive it left goes back to.
    const std::string now = processDirectory();
    if (driveOfPath(now.c_str()) != 0) rememberDirectory(driveOfPath(now.c_str()), now);
    return 0;
  }
  // Another drive: change that drive's directory without making the drive current.
  std::string full;
  switch (win32::systemNameFor(path, [](const wchar_t* name, wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(name, size, buffer, nullptr);
  }, full)) {
    case win32::Name::Given:
      break;
    case win32::Name::None:
      return ERROR_PATH_NOT_FOUND;
    case win32::Name::TooLong:
      return ERROR_FILENAME_EXCED_RANGE;
  }
  if (!isDirectoryAttributes(fileAttributes(full.c_str()))) return ERROR_PATH_NOT_FOUND;
  rememberDirectory(target, full);
  return 0;
}

int loadAndExecute(const char* application, const char* program, const char* tail,
                   uint16_t showCommand) {
  // The command line is the program name, then a space and the tail's text if it has any.
  std::string commandLine = program;
  if (tail != nullptr && tail[0] != '\0') {
    commandLine += ' ';
    commandLine += tail;
  }
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = showCommand;
  PROCESS_INFORMATION process = {};
  BOOL started;
  DWORD error = 0;
  {
    // The file found in the 64-bit view is the one started; the system's own search (Edit's
    // Notepad) keeps the view it has always had.
    std::optional<win32::NativeFileView> view;
    if (application != nullptr) view.emplace();
    started = CreateProcessA(application, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process);
    if (!started) error = GetLastError();
  }
  if (!started) return static_cast<int>(error);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

}  // namespace zarvo
