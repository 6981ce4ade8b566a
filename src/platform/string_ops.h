// String services with the system's meaning.
#pragma once

namespace zarvo {

// 0 when `a` and `b` hold the same characters in the same order, letter case included.
// Byte-exact on purpose: the system's collating comparison may call strings equal that
// differ only in ignorable characters.
int compareText(const char* a, const char* b);

// The character after the one at `p` in the active character set (double-byte aware);
// `p` itself at a NUL.
const char* nextChar(const char* p);

}  // namespace zarvo
