// The rules of a path, as the system reads one: separators, drives and their letters,
// network names, the folder a name is in, trailing separators, the full form of a path
// taken from a folder, and how long a name is. Nothing here asks the system anything.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace zarvo {

// The longest path the system takes, counted as it counts one: in UTF-16 units. It is the
// longest name Zarvo accepts or takes from the system; a longer one is refused, never cut.
constexpr size_t kMaxPath = 259;
// A buffer for such a path in UTF-8: four bytes a unit at most, and the NUL.
constexpr size_t kPathSize = kMaxPath * utf8::kMaxBytesPerChar + 1;

// The length of `name` as the system counts it, in UTF-16 units.
inline size_t nameUnits(const char* name) { return name == nullptr ? 0 : utf8::utf16Units(name); }

// Whether `name` is within the system's path limit.
inline bool pathFits(const char* name) { return name != nullptr && utf8::utf16UnitsAtMost(name, kMaxPath); }

// Whether `c` separates the parts of a path.
constexpr bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

// The drive a letter names, A = 1 (either case), or 0 when `letter` is no drive letter.
constexpr int driveNumber(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a' + 1;
  if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 1;
  return 0;
}

// Drives are numbered A = 1 to Z = 26.
constexpr int kDriveCount = 26;
constexpr bool isDriveNumber(int drive) { return drive >= 1 && drive <= kDriveCount; }

// The letter of drive `drive` (1 to 26), upper case.
constexpr char driveLetter(int drive) { return static_cast<char>('A' + drive - 1); }

// The root of drive `drive` (1 to 26): "X:\".
inline std::string driveRoot(int drive) { return std::string{driveLetter(drive), ':', '\\'}; }

// The drive (A = 1) that `path` names with its "X:", or 0 when it names none.
int driveOfPath(const char* path);

// Whether `path` begins with two separators: a network path, \\server\share\...
bool isNetworkPath(const char* path);

// Whether `path` holds a separator anywhere.
bool hasSeparator(const char* path);

// Where the last part of `path` (its name) begins: just after the last separator or the
// drive's colon, 0 when it has neither ("C:\DIR\X" 7, "C:X" 2, "X" 0).
size_t nameOffset(const char* path);

// The length of the folder `path`'s last part is in: up to its last separator, which a
// root keeps ("C:\DIR\X" 6, "C:\X" 3, "\X" 1, "C:X" 2, "\\S\H\X" 5: the share); 0 for
// a bare name.
size_t folderLength(const char* path);

// The length of the `length` bytes of `path` without their trailing separators; a root
// keeps its own ("C:\DIR\\" 6, "C:\" 3, "\" 1).
size_t lengthWithoutTrailingSeparators(const char* path, size_t length);

// `folder`, a separator unless one of them has it there already (or `folder` is empty),
// then `name`.
std::string joinPath(std::string_view folder, const char* name);
// The same into `out` of `size` bytes: false, and `out` "", when it does not fit.
[[nodiscard]] bool joinPath(std::string_view folder, const char* name, char* out, size_t size);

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

}  // namespace zarvo
