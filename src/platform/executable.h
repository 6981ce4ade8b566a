// Whether a file starts when it is started, as the system decides it: by what the file
// holds, not by its name. A program starts under any name, a document named .EXE does not,
// and a batch file (.BAT, .CMD) that is no program itself runs through the command
// interpreter.
#pragma once
#include <cstdint>

namespace zarvo {

enum class Startable : uint8_t {
  Program,      // a program this system runs
  CommandFile,  // a batch file, run by the command interpreter
  NotProgram,   // a document, an empty file, a program this system cannot run
  Folder,       // a folder
  Missing,      // nothing of that name
};

// What starting the file `path` (a full path, as the search finds it) does. The file is
// only read.
Startable startableAs(const char* path);

}  // namespace zarvo
