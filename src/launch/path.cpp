/*
 * Picks the directory a path is taken from and leaves the joining to fullPathFrom.
 */
#include "launch/path.h"

#include "platform/dos.h"

namespace zarvo {

bool fullPathOf(const char* path, const char* from, char* out, size_t size) {
  char base[kPathSize];
  const int drive = driveOfPath(path);
  // With `from` as C:\WORK, "D:X" is taken from D's current directory, but "C:X" and "X" from
  // C:\WORK.
  if (drive != 0 && from != nullptr && drive != driveOfPath(from)) {
    if (!currentDirectory(drive, base, sizeof base)) {  // no such drive: the path names nothing
      if (size > 0) out[0] = '\0';
      return false;
    }
    from = base;
  }
  return fullPathFrom(from, path, out, size);
}

}  // namespace zarvo
