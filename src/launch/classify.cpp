#include "launch/classify.h"

#include <cstring>

#include "platform/dos.h"
#include "text/text.h"

namespace zarvo {

namespace {

constexpr size_t kDriveSize = 3;       // "X:" and NUL
constexpr size_t kDirectorySize = 130; // 129 characters and NUL

struct PathParts {
  char drive[kDriveSize] = {};
  char directory[kDirectorySize] = {};
};

// Splits a DOS path into its drive ("X:") and its directory part (up to and including the
// last separator), as the C library's path splitter does.
PathParts splitPath(const char* path) {
  PathParts parts;
  if (path[0] != '\0' && path[1] == ':') {
    parts.drive[0] = path[0];
    parts.drive[1] = ':';
    path += 2;
  }
  const char* last = nullptr;
  for (const char* p = path; *p != '\0'; ++p)
    if (*p == '\\' || *p == '/') last = p;
  if (last != nullptr) {
    size_t length = static_cast<size_t>(last - path) + 1;
    // The path up to and including its last separator.
    if (length < kDirectorySize) copyBounded(parts.directory, length + 1, path);
  }
  return parts;
}

}  // namespace

bool namesProgram(const char* token) {
  char upper[kTokenSize];
  if (!copyWhole(upper, token)) return false;
  upperCaseAscii(upper);
  return std::strstr(upper, ".EXE") != nullptr || std::strstr(upper, ".COM") != nullptr ||
         std::strstr(upper, ".PIF") != nullptr;
}

size_t dropTrailingBackslashes(char* token) {
  size_t length = textLength(token);
  while (length > 0 && token[length - 1] == '\\') token[--length] = '\0';
  return length;
}

bool classifyToken(char (&token)[kTokenSize], TokenKind& kind) {
  upperCaseAscii(token);
  if (namesProgram(token)) {
    kind = TokenKind::Program;
    return false;
  }
  size_t length = dropTrailingBackslashes(token);

  // Nothing is asked about an empty token: it names no file, whatever the system would
  // make of an empty path.
  int32_t attributes = length > 0 ? fileAttributes(token) : -1;
  if (attributes < 0) {
    kind = TokenKind::Missing;
    return false;
  }

  kind = TokenKind::File;
  PathParts parts = splitPath(token);
  if (attributes == kAttrDirectory) {
    kind = TokenKind::Directory;
    static_assert(kDirectorySize >= kTokenSize);
    copyBounded(parts.directory, token);  // always fits whole
    token[0] = '\0';  // a working directory, not command-line text
  }
  // No drive part gives 0 - 64, which names no drive and leaves the current one.
  selectDrive(parts.drive[0] - 64);
  size_t directoryLength = textLength(parts.directory);
  if (directoryLength > 0 && parts.directory[directoryLength - 1] == '\\')
    parts.directory[--directoryLength] = '\0';
  if (directoryLength > 0) changeDirectory(parts.directory);
  return true;
}

}  // namespace zarvo
