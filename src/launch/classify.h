// Classifying the tokens of an item's program list.
#pragma once
#include <cstddef>
#include <cstdint>

#include "menufile/limits.h"

namespace zarvo {

// What a token of a program list names.
enum class TokenKind : int16_t { Program = -1, Missing = 0, Directory = 1, File = 2 };

constexpr int kTokenSize = kMaxToken + 1;  // 127 characters and NUL

// Whether `token`, upper-cased, contains ".EXE", ".COM" or ".PIF": the program test of
// classifyToken, without its side effects. A token over 127 characters is no program.
bool namesProgram(const char* token);

// Removes the trailing backslashes of `token` in place; returns the length left.
size_t dropTrailingBackslashes(char* token);

// Upper-cases `token` and decides what it is. A program (".EXE", ".COM" or ".PIF" in it)
// touches nothing else. Otherwise trailing backslashes go, and an existing file or
// directory selects its drive and changes to its directory; a plain directory (attributes
// exactly 16) is emptied. Returns whether the token exists (a directory or a file).
bool classifyToken(char (&token)[kTokenSize], TokenKind& kind);

}  // namespace zarvo
