// Classifying the tokens of an item's program list.
#pragma once
#include <cstddef>
#include <cstdint>

#include "menufile/limits.h"

namespace zarvo {

// What a token of a program list names.
enum class TokenKind : int16_t { Program = -1, Missing = 0, Directory = 1, File = 2 };

constexpr int kTokenSize = bufferFor(kMaxToken);
constexpr int kDirectorySize = kTokenSize;  // a token's directory part

// What classification makes of a token, found without changing anything: `classify`
// asks the system only for attributes; `enterArgumentDirectory` then makes the changes.
struct Classification {
  // Both texts start empty; the rest of each buffer is never read.
  Classification() { text[0] = directory[0] = '\0'; }

  TokenKind kind = TokenKind::Missing;
  // The token as it is then used: upper-cased, trailing backslashes gone, and "" for a
  // directory (a working directory is not command-line text).
  char text[kTokenSize];
  bool exists = false;  // a directory or a file
  // For an existing token: the drive it selects (A = 1; 0 for a token without a drive
  // part, which leaves the current one) and the directory it changes to ("" for none;
  // relative to that drive's current directory when not full).
  int drive = 0;
  char directory[kDirectorySize];
};

// `from`, when given, is the full directory a relative token is taken from (the run's
// initial directory); without it, the current one.
Classification classify(const char* token, const char* from = nullptr);

// Selects the drive and changes to the directory of an existing token, as classifyToken
// does; nothing for a program or a missing token.
void enterArgumentDirectory(const Classification& classification);

// Whether `token` names a program: the last part of its path (trailing separators aside)
// ends in ".EXE", ".COM" or ".PIF", in any case. A folder or a person named like a site
// ("example.com", "jane.COMPTON") is no program, nor is a URL.
bool namesProgram(const char* token);

// The ending of the last part of `name`, from its last '.' ("notes\\report.zzz" gives
// ".zzz"); null when that part has no '.'.
const char* endingOf(const char* name);

// Whether the ending of `name` is ".LNK" (any case): a shortcut.
bool namesShortcut(const char* name);

// Whether `token` is a URL ("scheme://..."): it names no file, and is passed as written.
bool isUrl(const char* token);

// Removes the trailing backslashes of `token` in place; returns the length left.
size_t dropTrailingBackslashes(char* token);

// classify and enterArgumentDirectory in one step, leaving `token` as the classification's
// text. Upper-cases `token` (a URL excepted: it is missing, and kept as written) and decides
// what it is. A program (namesProgram) touches nothing else. Otherwise trailing backslashes go, and an existing file or
// directory selects its drive and changes to its directory; a directory
// (isDirectoryAttributes) is emptied. Returns whether the token exists (a directory or a file).
bool classifyToken(char (&token)[kTokenSize], TokenKind& kind);

}  // namespace zarvo
