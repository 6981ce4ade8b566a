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

// Where `program` is found for a run that starts from the directory `initial` and moves
// to `moved` (the argument's folder; `initial` again when the argument moves nothing), both
// full paths. A name with a folder part or a drive ("bin\\tool.exe", "..\\tool.exe",
// "\\tools\\x.exe", "C:\\x.exe") is taken from `initial` (a "D:X" from drive D's current
// directory). Any other name is looked for first where the system keeps its own programs
// (the system folder, then the Windows folder), then in the folder of the running
// program, in `initial` and in the folders of PATH, and only when it is found nowhere
// there, in `moved`: a program planted beside a document never stands in for a system
// one, while a tool kept beside its data is still found. A name whose last part has no
// '.' is looked for with ".exe"; when it is found nowhere, a folder of that very name
// (taken from `moved`) is told as a folder. `found` receives the full path, or "" when
// nothing is found or it does not fit `size` bytes. A name longer than a path is found
// nowhere.
Search findProgram(const char* program, const char* initial, const char* moved, char* found,
                   size_t size);

}  // namespace zarvo
