// Finding a program by name as starting it would.
#pragma once

namespace zarvo {

// Where loadAndExecute would find `program`, from the current drive and directory. A name
// with a drive, a leading separator, or a leading ".\" or "..\" is taken as it stands; any
// other name is looked for in the folder of the running program, then in the current
// directory, then in the system folders and the folders of PATH. A name without an
// extension is looked for with ".exe". true with the full path of the file found in `found`
// (cut to size - 1 characters); false (and `found` empty) when there is none, or when the
// first thing of that name is a folder.
bool searchProgram(const char* program, char* found, int size);

}  // namespace zarvo
