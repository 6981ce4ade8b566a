// The DOS services: attributes, drives, directories, load and execute.
// Drives are numbered A = 1. Each drive has its own current directory.
#pragma once
#include <cstdint>

namespace zarvo {

constexpr uint16_t kAttrReadOnly = 0x01;
constexpr uint16_t kAttrHidden = 0x02;
constexpr uint16_t kAttrSystem = 0x04;
constexpr uint16_t kAttrVolumeLabel = 0x08;
constexpr uint16_t kAttrDirectory = 0x10;
constexpr uint16_t kAttrArchive = 0x20;

// Whether an attribute word from fileAttributes names a directory. The directory bit
// decides, whatever else is set: today's systems mark ordinary folders read-only
// (customised folders, folders without write permission), hidden (dot-folders under Wine),
// or with bits DOS never had (reparse points such as symbolic links and junctions,
// compressed, encrypted, offline, cloud-synced). A volume label is never a directory.
// Both platform implementations and the launcher decide with this one test.
constexpr bool isDirectoryAttributes(int32_t attributes) {
  return attributes >= 0 && (attributes & kAttrDirectory) != 0 &&
         (attributes & kAttrVolumeLabel) == 0;
}

// The attribute word of an existing file or directory, or -1 when it does not exist.
int32_t fileAttributes(const char* path);

// The current drive, A = 1; 0 while the current directory is a network folder.
int currentDrive();

// Makes `drive` current; an invalid drive number leaves the current drive unchanged.
void selectDrive(int drive);

// The current directory of `drive` in full form ("C:\DIR", "C:\" for a root), cut to
// size - 1 characters. false for an invalid drive (buffer then empty). Drive 0 asks for
// the network folder the process stands in ("\\SERVER\SHARE\DIR"), when it stands in one.
bool currentDirectory(int drive, char* buffer, int size);

// Changes the current directory of the drive named in `path` (or of the current drive)
// without changing the current drive. 0, or the error code.
int changeDirectory(const char* path);

// Error codes of loadAndExecute that the program tells apart (the system's own values:
// DOS's first ones, kept by Win32, and Win32's).
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorPathNotFound = 3;
constexpr int kErrorAccessDenied = 5;
constexpr int kErrorNotEnoughMemory = 8;
constexpr int kErrorBadFormat = 11;
constexpr int kErrorOutOfMemory = 14;
constexpr int kErrorInvalidDrive = 15;
constexpr int kErrorSharingViolation = 32;
constexpr int kErrorLockViolation = 33;
constexpr int kErrorBadNetPath = 53;
constexpr int kErrorBadNetName = 67;
constexpr int kErrorInvalidName = 123;
constexpr int kErrorBadPathName = 161;
constexpr int kErrorInvalidExeSignature = 191;
constexpr int kErrorBadExeFormat = 193;
constexpr int kErrorExeMachineTypeMismatch = 216;

// Loads and executes the program file `application` (a full path; nothing is searched
// for; null: the system looks for `program` by its own rules), with the command line `program`, then a space and `tail` when it is not empty,
// and `showCommand` for its first window. The environment and the current directory are inherited. 0, or the error code.
// `program` is sent as it is given: a name with a space comes quoted (startProgram quotes it).
int loadAndExecute(const char* application, const char* program, const char* tail,
                   uint16_t showCommand);

}  // namespace zarvo
