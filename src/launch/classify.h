// Classifying the tokens of an item's program list.
#pragma once
#include <cstddef>
#include <cstdint>

#include "menufile/limits.h"

namespace zarvo {

constexpr int16_t kKindProgram = -1;
constexpr int16_t kKindMissing = 0;
constexpr int16_t kKindDirectory = 1;
constexpr int16_t kKindFile = 2;

constexpr int kTokenSize = kMaxToken + 1;  // 127 characters and NUL

// Whether `token`, upper-cased, contains ".EXE", ".COM" or ".PIF": the program test of
// classifyToken, without its side effects. A token over 127 characters is no program.
bool namesProgram(const char* token);

// Removes the trailing backslashes of `token` in place; returns the length left.
size_t dropTrailingBackslashes(char* token);

// Upper-cases `token` and decides what it is. A program (".EXE", ".COM" or ".PIF" in it)
// touches nothing else. Otherwise trailing backslashes go, and an existing file or
// directory selects its drive and changes to its directory; a plain directory (attributes
// exactly 16) is emptied. Returns 1 when the token exists (kind 1 or 2), else 0.
int classifyToken(char (&token)[kTokenSize], int16_t& kind);

}  // namespace zarvo
