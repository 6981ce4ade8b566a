// The stand-in's answer to whether a file starts: a file whose bytes begin with "MZ" is a
// program (the stand-in's programs are written so), a batch file by its name is run by the
// command interpreter, anything else is no program. The stand-in runs no DOS programs.
#include "platform/executable.h"

#include <string>

#include "platform/dos.h"
#include "standin/standin.h"

namespace zarvo {

namespace {

bool endsWithNoCase(const std::string& text, const std::string& tail) {
  if (text.size() <= tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = text[text.size() - tail.size() + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != tail[i]) return false;
  }
  return true;
}

}  // namespace

Startable startableAs(const char* path) {
  const int32_t attributes = fileAttributes(path);
  if (attributes < 0) return Startable::Missing;
  if (isDirectoryAttributes(attributes)) return Startable::Folder;
  if (standin::fileBytes(path).compare(0, 2, "MZ") == 0) return Startable::Program;
  const std::string name = path;
  if (endsWithNoCase(name, ".BAT") || endsWithNoCase(name, ".CMD")) return Startable::CommandFile;
  return Startable::NotProgram;
}

}  // namespace zarvo
