// Headers and where lines stand: the forms of a header line, its near misses (case,
// spaces, a byte-order mark, a header the reader never sees), and the lines no block
// lists.
#pragma once
#include <string>
#include <string_view>

#include "check/indexed_file.h"

namespace zarvo::check {

struct Walk;

bool isHeaderLike(const std::string& line);
std::string trimmed(const std::string& text);
std::string withoutMark(const std::string& line);
// Whether `line` begins with '[' once a byte-order mark and spaces and tabs are passed: a
// header, or what was meant for one. Looked at in place.
bool bracketFirst(std::string_view line);

// The form in which two headers that differ only in case and spaces are equal; "" for a
// line that is not a header at all.
std::string looseKey(const std::string& line);

// What the file holds that looks like the header `name`, which the reader does not find;
// "" for nothing.
std::string headerHint(const IndexedFile& file, const std::string& name);

// ", with the blocks [A], [B] and 2 more": the headers at or after `fromLine`.
std::string lostBlocks(const IndexedFile& file, long fromLine);

// Lines no block lists: before the first header, after the blank line that ends a block;
// headers written twice or with spaces around them; blocks no item leads to.
void checkRegions(const IndexedFile& file, const Walk& walk, Report& report);

}  // namespace zarvo::check
