// Whether a file starts when it is started, as the system decides it: by what the file
// holds, not by its name. A program starts under any name, a document named .EXE does not,
// and a batch file (.BAT, .CMD) that is no program itself runs through the command
// interpreter.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zarvo {

enum class Startable : uint8_t {
  Program,      // a program this system runs
  CommandFile,  // a batch file, run by the command interpreter
  NotProgram,   // a document, an empty file, a program this system cannot run
  Folder,       // a folder
  Missing,      // nothing of that name
};

// Whether `path` is named as a batch file (.BAT or .CMD, in any case; trailing dots and
// spaces, which the file system drops, aside): one that is no program itself is handed
// to the command interpreter, which reads its command line by rules of its own.
inline bool isCommandFileName(const char* path) {
  if (path == nullptr) return false;
  size_t length = std::strlen(path);
  while (length > 0 && (path[length - 1] == '.' || path[length - 1] == ' ')) --length;
  if (length < 5) return false;
  const char* extension = path + length - 4;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  char e[4];
  for (int i = 0; i < 4; ++i) e[i] = lower(extension[i]);
  return e[0] == '.' && ((e[1] == 'b' && e[2] == 'a' && e[3] == 't') || (e[1] == 'c' && e[2] == 'm' && e[3] == 'd'));
}

// What starting the file `path` (a full path, as the search finds it) does. The file is
// only read.
Startable startableAs(const char* path);

}  // namespace zarvo
