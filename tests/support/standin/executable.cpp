// The stand-in's answer to whether a file starts: a file whose bytes begin with "MZ" is a
// program (the stand-in's programs are written so), a batch file by its name is run by the
// command interpreter, anything else is no program. The stand-in runs no DOS programs.
#include "platform/executable.h"

#include <string>

#include "platform/dos.h"
#include "standin/standin.h"

namespace zarvo {

Startable startableAs(const char* path) {
  const int32_t attributes = fileAttributes(path);
  if (attributes < 0) return Startable::Missing;
  if (isDirectoryAttributes(attributes)) return Startable::Folder;
  if (standin::fileBytes(path).compare(0, 2, "MZ") == 0) return Startable::Program;
  if (isCommandFileName(path)) return Startable::CommandFile;
  return Startable::NotProgram;
}

}  // namespace zarvo
