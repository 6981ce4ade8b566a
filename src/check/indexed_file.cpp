#include "check/indexed_file.h"

#include <algorithm>

#include "check/headers.h"
#include "menufile/line_reader.h"
#include "platform/files.h"
#include "text/text.h"
#include "text/tokenizer.h"

namespace zarvo::check {

namespace {

Outcome readBytes(int file, std::string& bytes) {
  char chunk[4096];
  for (;;) {
    const int got = readFile(file, chunk, sizeof chunk);
    if (got < 0) return Outcome::ReadError;
    if (got == 0) return Outcome::Checked;
    if (bytes.size() + static_cast<size_t>(got) > static_cast<size_t>(kMaxCheckedBytes))
      return Outcome::TooLarge;
    bytes.append(chunk, static_cast<size_t>(got));
  }
}

// Where each line of the file begins, split at LF.
void findLineStarts(IndexedFile& f) {
  const std::string& bytes = f.bytes;
  if (!bytes.empty()) f.lineStarts.push_back(0);
  for (size_t i = bytes.find('\n'); i != std::string::npos && i + 1 < bytes.size(); i = bytes.find('\n', i + 1))
    f.lineStarts.push_back(static_cast<long>(i + 1));
}

void index(IndexedFile& f) {
  const std::string& bytes = f.bytes;
  // The header-like lines of the file split at LF alone, for telling where a header went.
  for (size_t l = 0; l < f.lineStarts.size(); ++l) {
    const size_t start = static_cast<size_t>(f.lineStarts[l]);
    size_t end = l + 1 < f.lineStarts.size() ? static_cast<size_t>(f.lineStarts[l + 1]) : bytes.size();
    while (end > start && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r')) --end;
    // Most lines are not header-like, and are looked at in place (a NUL ends a line first,
    // and is no '[').
    if (!bracketFirst(std::string_view(bytes).substr(start, end - start))) continue;
    const std::string_view line = std::string_view(bytes).substr(start, end - start);
    f.rawHeaders.push_back({f.lineStarts[l], std::string(line.substr(0, line.find('\0')))});
  }

  // The reader's lines, as readLine gave them; the file should not change in between, but
  // nothing here relies on it.
  for (ReaderLine& line : f.lines) {
    line.number = f.lineOf(line.offset);
    f.stopOffset = line.after;
  }
  for (size_t i = 0; i < f.lines.size(); ++i) {
    if (isHeaderLike(f.lines[i].text)) {
      std::string key = looseKey(f.lines[i].text);
      if (!key.empty()) f.looseHeaders.emplace(key, i);
    }
  }
  // A byte-order mark stands before the first line's '[': loosely, that line is a header too.
  if (!f.lines.empty() && !isHeaderLike(f.lines[0].text)) {
    std::string key = looseKey(f.lines[0].text);
    if (!key.empty()) f.looseHeaders.emplace(key, 0);
  }
}

}  // namespace

long IndexedFile::lineOf(long offset) const {
  return static_cast<long>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) -
                           lineStarts.begin());
}

Outcome readIndexedFile(int file, IndexedFile& indexed) {
  Outcome outcome = readBytes(file, indexed.bytes);
  if (outcome != Outcome::Checked) return outcome;
  findLineStarts(indexed);
  // Each line the reader gives ends in a line feed: there are no more of them than lines.
  indexed.lines.reserve(indexed.lineStarts.size());
  if (!readMenuLines(file, indexed)) outcome = Outcome::ReadError;
  if (outcome == Outcome::Checked) index(indexed);
  return outcome;
}

ValueSplit valueOf(const ReaderLine& line, char (&program)[kProgramSize], char (&rest)[kRestSize]) {
  char copy[kLineSize];
  if (!copyWhole(copy, line.text.c_str())) {  // a reader line always fits
    program[0] = rest[0] = '\0';
    return ValueSplit::TooLong;
  }
  Tokenizer tokens;
  itemTextOf(copy, tokens);
  return splitValue(tokens, program, rest);
}

WrittenList writtenList(const ReaderLine& line) {
  WrittenList list;
  char copy[kLineSize];
  if (!copyWhole(copy, line.text.c_str())) return list;  // a reader line always fits
  Tokenizer tokens;
  itemTextOf(copy, tokens);
  ProgramList value(tokens.next(nullptr, ""));
  for (const char* token; (token = value.next()) != nullptr;) list.tokens.push_back(token);
  list.status = value.status();
  return list;
}

}  // namespace zarvo::check
