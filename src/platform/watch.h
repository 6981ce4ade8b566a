// Watching the menu file for changes made from outside: a watch on its folder, and the
// stamp that tells whether a change in the folder was the file's own.
#pragma once
#include <cstdint>

namespace zarvo {

// What a file looks like from outside: changed when its last write time or size changed,
// or when it came or went.
struct FileStamp {
  bool exists = false;
  uint64_t lastWrite = 0;  // in the system's own units
  uint64_t size = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `path` (a full path); exists false when there is none, or a
// folder stands there.
FileStamp fileStamp(const char* path);

// A watch on the folder holding the file at `path`: signalled when a name in it is made,
// removed or renamed, or a file in it is written or changes size or attributes. On Windows
// it is the change notification's handle, which a wait on handles can take.
using FolderWatch = void*;
constexpr FolderWatch kNoWatch = nullptr;

// kNoWatch when the folder cannot be watched.
FolderWatch watchFolderOf(const char* path);
// After a signal: watches on for the next change. false when the watch no longer works.
bool watchAgain(FolderWatch watch);
void stopWatching(FolderWatch watch);

}  // namespace zarvo
