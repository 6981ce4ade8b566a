// Full paths worked out as the system works them out, without asking it: where a run will
// be, and what a name relative to it names, are known before anything moves.
#pragma once
#include <cstddef>

namespace zarvo {

// Whether `c` separates the parts of a path.
constexpr bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

// The drive (A = 1) that `path` names with its "X:", or 0 when it names none.
int driveOfPath(const char* path);

// Whether `path` begins with two separators: a network path, \\server\share\...
bool isNetworkPath(const char* path);

// The full form of `path` taken from the directory `base` (itself full: "C:\DIR", "C:\",
// "\\SERVER\SHARE\DIR"), as the system forms it when it changes to or opens `path`:
// a full path ("C:\X", "\\S\H\X") stands alone, a rooted one ("\X") takes the root of
// `base`, any other is taken from `base`; a drive-relative "D:X" is taken from `base`,
// which the caller gives as drive D's current directory. Separators become '\', empty
// parts and "." go, ".." takes the part before it away (never the root), and only a
// drive's root keeps a trailing '\' ("C:\"). The result is used whole or not at all:
// false, and `out` "", when it does not fit `size` bytes or `base` is no full path.
[[nodiscard]] bool fullPathFrom(const char* base, const char* path, char* out, size_t size);

template <size_t N>
[[nodiscard]] bool fullPathFrom(const char* base, const char* path, char (&out)[N]) {
  return fullPathFrom(base, path, out, N);
}

// fullPathFrom with `from` as the directory of the run, and for a "D:X" on another drive
// than `from`'s, drive D's current directory as the system has it.
[[nodiscard]] bool fullPathOf(const char* path, const char* from, char* out, size_t size);

template <size_t N>
[[nodiscard]] bool fullPathOf(const char* path, const char* from, char (&out)[N]) {
  return fullPathOf(path, from, out, N);
}

}  // namespace zarvo
