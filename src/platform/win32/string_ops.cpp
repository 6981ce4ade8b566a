/*
 * Compares text by byte value and steps through it by the code page's characters.
 */
#include "platform/string_ops.h"

#include <windows.h>

#include <cstring>

namespace zarvo {

int compareText(const char* a, const char* b) { return std::strcmp(a, b); }

const char* nextChar(const char* p) { return CharNextA(p); }

}  // namespace zarvo
