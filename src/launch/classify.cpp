#include "launch/classify.h"

#include <cstring>

#include "launch/path.h"
#include "platform/dos.h"
#include "text/text.h"

namespace zarvo {

namespace {

// The directory part of a path: after its drive, up to and including the last separator,
// as the C library's path splitter gives it; "" when it does not fit.
void directoryPart(const char* path, char (&directory)[kDirectorySize]) {
  directory[0] = '\0';
  const size_t start = driveOfPath(path) != 0 ? 2 : 0;
  const size_t end = nameOffset(path);
  // The part up to and including its last separator.
  if (end > start && end - start < kDirectorySize) copyBounded(directory, end - start + 1, path + start);
}

// The attributes of `text`, a relative one taken from `from` when it is given. A name that
// ends in a separator names a folder, as the system reads it: the full path worked out here
// has lost that separator, so a file so named is not there.
int32_t attributesFrom(const char* text, const char* from) {
  if (from == nullptr) return fileAttributes(text);
  char full[kPathSize];
  const int32_t attributes = fullPathOf(text, from, full) ? fileAttributes(full) : -1;
  const size_t length = textLength(text);
  if (attributes >= 0 && length > 0 && isPathSeparator(text[length - 1]) && !isDirectoryAttributes(attributes))
    return -1;
  return attributes;
}

}  // namespace

bool isUrl(const char* token) {
  // A scheme is a letter, then letters, digits, '+', '-' or '.'; two characters at least,
  // so that a drive ("C://DIR") is never taken for one. It ends at the first ':'.
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const char* colon = token != nullptr ? std::strchr(token, ':') : nullptr;
  if (colon == nullptr || colon - token < 2 || colon[1] != '/' || colon[2] != '/' || !letter(token[0]))
    return false;
  for (const char* p = token + 1; p < colon; ++p)
    if (!(letter(*p) || (*p >= '0' && *p <= '9') || *p == '+' || *p == '-' || *p == '.')) return false;
  return true;
}

bool namesProgram(const char* token) {
  if (token == nullptr || isUrl(token)) return false;
  // The path without its trailing separators ends in the extension; its four characters
  // hold no separator or drive colon, so they are the last part's own.
  size_t end = textLength(token);
  while (end > 0 && isPathSeparator(token[end - 1])) --end;
  if (end < 4) return false;
  char extension[5];
  for (size_t i = 0; i < 4; ++i) {
    const char c = token[end - 4 + i];
    extension[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  extension[4] = '\0';
  return std::strcmp(extension, ".EXE") == 0 || std::strcmp(extension, ".COM") == 0 ||
         std::strcmp(extension, ".PIF") == 0;
}

const char* endingOf(const char* name) {
  if (name == nullptr) return nullptr;
  return std::strrchr(name + nameOffset(name), '.');
}

namespace {

bool endsWith(const char* name, const char* upperEnding) {
  const char* ending = endingOf(name);
  if (ending == nullptr) return false;
  size_t i = 0;
  for (; ending[i] != '\0' && upperEnding[i] != '\0'; ++i) {
    const char c = ending[i] >= 'a' && ending[i] <= 'z' ? static_cast<char>(ending[i] - 'a' + 'A') : ending[i];
    if (c != upperEnding[i]) return false;
  }
  return ending[i] == '\0' && upperEnding[i] == '\0';
}

}  // namespace

bool namesShortcut(const char* name) { return endsWith(name, ".LNK"); }

size_t dropTrailingBackslashes(char* token) {
  size_t length = textLength(token);
  while (length > 0 && token[length - 1] == '\\') token[--length] = '\0';
  return length;
}

Classification classify(const char* token, const char* from) {
  Classification c;
  if (!copyWhole(c.text, token)) return c;  // over the token limit: names nothing
  // A URL names no file and is passed exactly as written: its path may care about case.
  if (isUrl(c.text)) return c;
  upperCaseAscii(c.text);
  if (namesProgram(c.text)) {
    c.kind = TokenKind::Program;
    return c;
  }
  size_t length = dropTrailingBackslashes(c.text);

  // Nothing is asked about an empty token: it names no file, whatever the system would
  // make of an empty path. The system is asked with the letters as written: names are the
  // same in either case to it, but a file system underneath that keeps case (Wine's) finds
  // a name as written at once and an upper-cased one only by reading the whole folder.
  char written[kTokenSize];
  copyBounded(written, token);  // same size
  dropTrailingBackslashes(written);
  int32_t attributes = length > 0 ? attributesFrom(written, from) : -1;
  if (attributes < 0) return c;

  c.kind = TokenKind::File;
  c.exists = true;
  char directory[kDirectorySize];
  directoryPart(c.text, directory);
  // A token without a drive gives 0, which names no drive and leaves the current one.
  c.drive = driveOfPath(c.text);
  if (isDirectoryAttributes(attributes)) {
    c.kind = TokenKind::Directory;
    static_assert(kDirectorySize >= kTokenSize);
    copyBounded(directory, c.text);  // always fits whole
    c.text[0] = '\0';
  }
  size_t directoryLength = textLength(directory);
  if (directoryLength > 0 && directory[directoryLength - 1] == '\\') directory[--directoryLength] = '\0';
  copyBounded(c.directory, directory);  // same size
  return c;
}

void enterArgumentDirectory(const Classification& c) {
  if (!c.exists) return;
  selectDrive(c.drive);
  if (c.directory[0] != '\0') changeDirectory(c.directory);
}

bool classifyToken(char (&token)[kTokenSize], TokenKind& kind) {
  const Classification c = classify(token);
  copyBounded(token, c.text);  // same size
  kind = c.kind;
  enterArgumentDirectory(c);
  return c.exists;
}

}  // namespace zarvo
