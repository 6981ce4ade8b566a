// Full paths worked out as the system works them out, without changing any directory: where
// a run will be, and what a name relative to it names, are known before anything moves.
// The rules themselves are path/path.h's.
#pragma once
#include <cstddef>

#include "path/path.h"

namespace zarvo {

// fullPathFrom with `from` as the directory of the run, and for a "D:X" on another drive
// than `from`'s, drive D's current directory as the system has it.
[[nodiscard]] bool fullPathOf(const char* path, const char* from, char* out, size_t size);

template <size_t N>
[[nodiscard]] bool fullPathOf(const char* path, const char* from, char (&out)[N]) {
  return fullPathOf(path, from, out, N);
}

}  // namespace zarvo
