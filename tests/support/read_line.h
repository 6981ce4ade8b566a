// The plain, one-read-a-line menu file reader the buffered LineReader is held to: the rule
// of a line stated as directly as the files can be read.
#pragma once
#include <cstring>

#include "menufile/line_reader.h"
#include "platform/files.h"

namespace zarvo {

// Reads the next line (without its CR LF) into `buffer`, reading at most size - 1 bytes.
// Returns its length, or -1 when no line remains: at the end of the file, on a read error,
// or when no CR LF comes within size - 1 bytes or before a NUL byte.
inline int readLine(int file, char* buffer, int size) {
  if (size < 3) return -1;  // no room for even an empty line and its CR LF
  int got = readFile(file, buffer, size - 1);
  if (got <= 0) return -1;
  buffer[got] = '\0';
  // Only the pair CR LF ends a line, and a NUL byte ends what is searched.
  int length = findLineEnd(buffer, static_cast<int>(std::strlen(buffer)));
  if (length < 0) return -1;
  if (seekFile(file, static_cast<long>(length + 2) - got, 1) < 0) return -1;
  buffer[length] = '\0';
  return length;
}

}  // namespace zarvo
