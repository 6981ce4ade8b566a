// Watching the menu file for changes made from outside: a watch on its folder (the file's
// stamp, platform/files.h, tells whether a change in the folder was the file's own).
#pragma once
#include <cstdint>

namespace zarvo {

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
