// The open-file call with its record, and the file-handle calls.
// Files are opened, used and closed within one operation; nothing here keeps a file open.
#pragma once
#include <cstdint>

namespace zarvo {

// Open-file modes (the system's own values).
constexpr uint16_t kOfRead = 0x0000;
constexpr uint16_t kOfWrite = 0x0001;
constexpr uint16_t kOfDelete = 0x0200;
constexpr uint16_t kOfCreate = 0x1000;
constexpr uint16_t kOfExist = 0x4000;
constexpr uint16_t kOfReopen = 0x8000;

constexpr int kFileError = -1;
// A full path of 259 UTF-16 units, in UTF-8, and the NUL.
constexpr int kFileRecordPathCapacity = 259 * 4;

// The open-file record. `path` receives the full path of the file each successful
// open or existence test found; kOfReopen opens the path stored here.
struct FileRecord {
  uint16_t errorCode = 0;
  char path[kFileRecordPathCapacity + 1] = {};
};

// Opens, tests for (kOfExist: the file is closed again, the result is >= 0 on success),
// creates (kOfCreate | kOfWrite, truncating) or deletes (kOfDelete) `name` by the
// system's search rules. With kOfReopen the name is ignored and record.path is used.
// Returns a handle >= 0, or kFileError with record.errorCode set.
int openFile(const char* name, FileRecord& record, uint16_t mode);

// Reads up to `count` bytes at the current position: the number read, 0 at the end,
// kFileError on a read error.
int readFile(int file, void* buffer, int count);

// Moves the position by `offset` from the start (origin 0), the current position (1)
// or the end (2). Returns the new position, or -1.
long seekFile(int file, long offset, int origin);

// Writes `count` bytes: the number written (less than count when the disk is full),
// or kFileError.
int writeFile(int file, const void* data, int count);

void closeFile(int file);

// When a file was last written and how long it is: what tells that it has changed.
struct FileStamp {
  uint64_t writeTime = 0;  // the system's own count; only compared
  uint64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` (a full path); false when there is no such file or it
// cannot be asked.
bool fileStamp(const char* path, FileStamp& stamp);

}  // namespace zarvo
