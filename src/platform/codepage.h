// The system's legacy ANSI code page: the one Windows uses for programs that do not run in
// UTF-8, and so the one older editors wrote menu files in.
#pragma once

namespace zarvo {

constexpr int kUtf8CodePage = 65001;

// The system's default ANSI code page (1252 on a Western system, 932 on a Japanese one);
// kUtf8CodePage on a system set to UTF-8, where there is nothing to convert.
int legacyCodePage();

// Converts the `length` bytes at `bytes`, text in `codePage`, to UTF-8 in `out` of
// `capacity` bytes, NUL-terminated. A byte the code page does not define takes the
// system's own replacement. Returns the UTF-8 length, or -1 (with `out` holding "") when
// it does not fit or the code page is unknown. Three bytes of UTF-8 for each byte in
// always fit.
int legacyToUtf8(int codePage, const char* bytes, int length, char* out, int capacity);

}  // namespace zarvo
