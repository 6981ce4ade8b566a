// Line ends and bytes: an encoding Zarvo cannot read, a CR or LF alone, a NUL, a line too
// long, a last line without CR LF; and where the reader stops and what it never reads.
#pragma once
#include "check/indexed_file.h"

namespace zarvo::check {

void checkBytes(const IndexedFile& file, Report& report);

}  // namespace zarvo::check
