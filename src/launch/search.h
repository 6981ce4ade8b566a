// Finding a program by name, as the launcher starts it: the one search that the launch,
// the Edit command and the checker all use.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zarvo {

enum class Search : uint8_t {
  Found,     // `found` holds the program's full path
  NotFound,  // nothing of that name anywhere the search looks
  Folder,    // the first thing of that name is a folder, which cannot start
};

// Where `program` is found when it is started from the directory `from` (a full path). A
// name with a drive, a leading separator, or a leading ".\" or "..\" is taken as it stands
// (from `from`, or from its drive's current directory for "D:X"); any other name is looked
// for in the folder of the running program, then in `from`, then in the system folder, the
// Windows folder and the folders of PATH. A name whose last part has no '.' is looked for
// with ".exe"; when it is found nowhere, a folder of that very name, taken from `from`,
// is told as a folder. `found` receives the full path, or "" when nothing is found or it does not
// fit `size` bytes.
Search findProgram(const char* program, const char* from, char* found, size_t size);

}  // namespace zarvo
