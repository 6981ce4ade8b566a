// The menu file indexed once for every pass of the checker: its bytes, where each line of
// the file begins, the lines the reader gives (with their offsets, kinds and item texts),
// where the reader stops, and the lookups the passes share.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "check/checker.h"
#include "menufile/program_list.h"
#include "menufile/walk.h"

namespace zarvo::check {

// The bytes the reader looks at for one line: 253 characters and the CR LF.
constexpr size_t kLineWindow = static_cast<size_t>(kReadSize) - 1;

// A line the reader gives; the checker fills in its line number.
using ReaderLine = MenuLine;

// A header-like line of the file itself (split at LF), seen by the reader or not.
struct RawHeader {
  long offset;
  std::string text;
};

// The reader's lines (MenuLines: the lines and their lookups) and the file around them.
struct IndexedFile : MenuLines {
  std::string bytes;
  std::vector<long> lineStarts;  // the offset at which each line of the file begins
  long stopOffset = 0;  // where the reader finds no further line

  std::unordered_map<std::string, size_t> looseHeaders;            // loose key -> reader line
  std::vector<RawHeader> rawHeaders;

  // The 1-based line of the file that holds `offset`.
  long lineOf(long offset) const;
  long lineCount() const { return static_cast<long>(lineStarts.size()); }
};

// Reads the open `file` whole and as the reader reads it, and indexes it.
Outcome readIndexedFile(int file, IndexedFile& indexed);

// The value of a reader line as the lookup splits it.
ValueSplit valueOf(const ReaderLine& line, char (&program)[kProgramSize], char (&rest)[kRestSize]);

// The tokens of a reader line's value as written: unquoted, not yet expanded; and how the
// list ended (a quote out of place stops it).
struct WrittenList {
  std::vector<std::string> tokens;
  ProgramList::Status status = ProgramList::Status::Ok;
};

WrittenList writtenList(const ReaderLine& line);

}  // namespace zarvo::check
