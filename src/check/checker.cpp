#include "check/checker.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "launch/classify.h"
#include "launch/launch.h"
#include "menufile/limits.h"
#include "menufile/line_reader.h"
#include "menufile/program_list.h"
#include "messages.h"
#include "resource.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "launch/search.h"
#include "text/text.h"
#include "text/tokenizer.h"

namespace zarvo::check {

namespace {

// The bytes the reader looks at for one line: 253 characters and the CR LF.
constexpr size_t kLineWindow = static_cast<size_t>(kReadSize) - 1;
constexpr char kCtrlZ = 26;
constexpr size_t kShownStart = 40;  // characters of a long text shown in a finding

// --- Text in findings ----------------------------------------------------------------

std::string quoted(const std::string& text) { return "\"" + printable(text) + "\""; }

// The start of a long text, for telling which one is meant.
std::string quotedStart(const std::string& text) {
  if (text.size() <= kShownStart) return quoted(text);
  return "\"" + printable(text.substr(0, kShownStart)) + "...\"";
}

std::string number(long n) { return std::to_string(n); }

std::string linesText(long first, long last) {
  return last > first ? "lines " + number(first) + "-" + number(last) : "line " + number(first);
}

// A message of the table as Zarvo shows it, `argument` in place of its %s.
std::string message(const char* pattern, const std::string& argument) {
  std::string text = pattern;
  size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, argument);
  return "\"" + printable(text) + "\"";
}

bool isHeaderLike(const std::string& line) { return !line.empty() && line[0] == kHeaderMark; }

bool onlySpaces(const std::string& text) {
  return !text.empty() && text.find_first_not_of(' ') == std::string::npos;
}

// --- The file as bytes, and as the reader reads it ------------------------------------

struct ReaderLine {
  long offset = 0;  // of its first byte
  long number = 0;  // its line in the file
  std::string text;
  ListLine kind = ListLine::End;
  std::string item;  // its item text, as the lookup compares it
};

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

// The lines the reader gives, from the start of the file, with where each begins.
Outcome readReaderLines(int file, std::vector<ReaderLine>& lines) {
  if (seekFile(file, 0, 0) != 0) return Outcome::ReadError;
  LineReader reader(file);
  char line[kReadSize];
  long offset = 0;
  for (int length; (length = reader.next(line, kReadSize)) >= 0;) {
    ReaderLine r;
    r.offset = offset;
    r.text.assign(line, static_cast<size_t>(length));
    r.kind = listLineKind(line);
    Tokenizer tokens;
    r.item = itemTextOf(line, tokens);  // cuts `line`, which is done with
    lines.push_back(std::move(r));
    offset += length + 2;
  }
  return Outcome::Checked;
}

// The value of a reader line as the lookup splits it.
ValueSplit valueOf(const ReaderLine& line, char (&program)[kProgramSize], char (&rest)[kRestSize]) {
  char copy[kReadSize];
  if (!copyWhole(copy, line.text.c_str())) {  // a reader line always fits
    program[0] = rest[0] = '\0';
    return ValueSplit::TooLong;
  }
  Tokenizer tokens;
  itemTextOf(copy, tokens);
  return splitValue(tokens, program, rest);
}

// The tokens of a reader line's value as written: unquoted, not yet expanded; and how the
// list ended (a quote out of place stops it).
struct WrittenList {
  std::vector<std::string> tokens;
  ProgramList::Status status = ProgramList::Status::Ok;
};

WrittenList writtenList(const ReaderLine& line) {
  WrittenList list;
  char copy[kReadSize];
  if (!copyWhole(copy, line.text.c_str())) return list;  // a reader line always fits
  Tokenizer tokens;
  itemTextOf(copy, tokens);
  ProgramList value(tokens.next(nullptr, ""));
  for (const char* token; (token = value.next()) != nullptr;) list.tokens.push_back(token);
  list.status = value.status();
  return list;
}

// What is wrong with the quotes of a list the launch refuses for them.
std::string quoteProblem(ProgramList::Status status) {
  switch (status) {
    case ProgramList::Status::Unclosed:
      return "a quote in the value is not closed";
    case ProgramList::Status::TextAfterQuote:
      return "a closing quote in the value is followed by text, not by a comma or a space";
    case ProgramList::Status::Ok:
      break;
  }
  return "a name with a space also holds a quote, so no command line can carry it whole";
}

// `token` expanded, however long ("" and false when not even this holds it).
bool expandedWhole(const std::string& token, std::string& expanded) {
  char buffer[4096];
  const bool whole = expandVariables(token.c_str(), buffer);
  expanded = whole ? buffer : "";
  return whole;
}

// --- Near misses of a header -----------------------------------------------------------

std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

const std::string kUtf8Mark = "\xEF\xBB\xBF";

std::string withoutMark(const std::string& line) {
  return line.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0 ? line.substr(kUtf8Mark.size()) : line;
}

struct HeaderParts {
  bool mark = false;   // a byte-order mark before it
  bool outer = false;  // spaces around the brackets
  std::string inside;  // between the brackets, as written
  bool bracketed = false;
};

HeaderParts headerParts(std::string line) {
  HeaderParts parts;
  if (line.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0) {
    parts.mark = true;
    line.erase(0, kUtf8Mark.size());
  }
  std::string bare = trimmed(line);
  parts.outer = bare.size() != line.size();
  parts.bracketed = bare.size() >= 2 && bare.front() == '[' && bare.back() == ']';
  if (parts.bracketed) parts.inside = bare.substr(1, bare.size() - 2);
  return parts;
}

// The form in which two headers that differ only in case and spaces are equal; "" for a
// line that is not a header at all.
std::string looseKey(const std::string& line) {
  HeaderParts parts = headerParts(line);
  return parts.bracketed ? "[" + lowered(trimmed(parts.inside)) + "]" : std::string();
}

// How `written` differs from the header `wanted`, when it differs only loosely.
std::string differences(const std::string& written, const std::string& wanted) {
  HeaderParts w = headerParts(written), t = headerParts(wanted);
  std::vector<std::string> ways;
  if (w.mark) ways.push_back("a byte-order mark before it");
  if (w.outer) ways.push_back("spaces around it");
  if (trimmed(w.inside) != w.inside || trimmed(t.inside) != t.inside) {
    if (w.inside.size() != t.inside.size() || lowered(w.inside) != lowered(t.inside))
      ways.push_back("spaces inside the brackets");
  }
  if (lowered(trimmed(w.inside)) == lowered(trimmed(t.inside)) && trimmed(w.inside) != trimmed(t.inside))
    ways.push_back("letter case");
  std::string out;
  for (size_t i = 0; i < ways.size(); ++i) out += (i == 0 ? "" : i + 1 == ways.size() ? " and " : ", ") + ways[i];
  return out.empty() ? "spacing" : out;
}

// --- The checker -----------------------------------------------------------------------

class Checker {
 public:
  Checker(const Settings& settings, const InitialDirectory& initial, Report& report)
      : settings_(settings), initial_(initial), report_(report) {}

  void run(std::string bytes, std::vector<ReaderLine> lines);

 private:
  void add(long line, Severity severity, Kind kind, std::string text) {
    report_.findings.push_back({line, severity, kind, std::move(text)});
  }

  long lineOf(long offset) const {
    return static_cast<long>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) -
                             lineStarts_.begin());
  }
  long lineCount() const { return static_cast<long>(lineStarts_.size()); }

  void indexLines();
  void checkEncoding();
  void checkJoinedLines();
  void checkWhereReadingStops();
  void checkBlocks();
  void checkBlock(size_t index);
  // Blocks are found as their items are checked, so a block is named by its index in
  // report_.blocks, which may grow meanwhile.
  void checkItem(size_t block, size_t headerIndex, size_t lineIndex, Item& item,
                 const std::unordered_map<size_t, size_t>& listedAt);
  void checkValue(size_t block, Item& item, const ReaderLine& valueLine);
  void checkSubmenu(size_t block, Item& item);
  void planStarts(Item& item, size_t valueIndex);
  void checkCycles();
  void checkRegions();

  std::string notSeenReason(long offset) const;
  std::string headerHint(const std::string& name) const;
  std::string lostBlocks(long fromLine) const;

  const Settings& settings_;
  const InitialDirectory& initial_;
  Report& report_;

  std::string bytes_;
  std::vector<long> lineStarts_;  // the offset at which each line of the file begins
  std::vector<ReaderLine> lines_;
  long stopOffset_ = 0;  // where the reader finds no further line

  std::unordered_map<std::string, size_t> firstLine_;              // text -> first reader line
  std::unordered_map<std::string, std::vector<size_t>> itemLines_;  // item text -> reader lines
  std::unordered_map<std::string, size_t> looseHeaders_;           // loose key -> reader line
  // Header-like lines of the file itself (split at LF), seen by the reader or not.
  struct RawHeader {
    long offset;
    std::string text;
  };
  std::vector<RawHeader> rawHeaders_;

  std::unordered_map<std::string, size_t> blockOf_;   // name -> index in report_.blocks
  std::unordered_set<std::string> wanted_;       // block names reachable items ask for
  std::unordered_set<std::string> wantedLoose_;  // ... and their loose keys
  struct Edge {
    size_t from, to;  // blocks, by index
    long line;        // of the submenu item
  };
  std::vector<Edge> edges_;
  // program '\0' directory -> where the search found it ("" for nowhere)
  std::unordered_map<std::string, std::string> searches_;
};

void Checker::run(std::string bytes, std::vector<ReaderLine> lines) {
  bytes_ = std::move(bytes);
  lines_ = std::move(lines);
  indexLines();
  report_.lines = lineCount();
  checkEncoding();
  checkJoinedLines();
  checkWhereReadingStops();
  checkBlocks();
  checkCycles();
  checkRegions();
  std::stable_sort(report_.findings.begin(), report_.findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

void Checker::indexLines() {
  if (!bytes_.empty()) lineStarts_.push_back(0);
  for (size_t i = 0; i < bytes_.size(); ++i)
    if (bytes_[i] == '\n' && i + 1 < bytes_.size()) lineStarts_.push_back(static_cast<long>(i + 1));
  // The header-like lines of the file split at LF alone, for telling where a header went.
  for (size_t l = 0; l < lineStarts_.size(); ++l) {
    size_t start = static_cast<size_t>(lineStarts_[l]);
    size_t end = l + 1 < lineStarts_.size() ? static_cast<size_t>(lineStarts_[l + 1]) : bytes_.size();
    std::string text = bytes_.substr(start, end - start);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    text = text.substr(0, text.find('\0'));
    const std::string bare = trimmed(withoutMark(text));
    if (!bare.empty() && bare[0] == '[') rawHeaders_.push_back({lineStarts_[l], text});
  }

  // The reader's lines, as readLine gave them; the file should not change in between, but
  // nothing here relies on it.
  for (ReaderLine& line : lines_) {
    line.number = lineOf(line.offset);
    stopOffset_ = line.offset + static_cast<long>(line.text.size()) + 2;
  }
  for (size_t i = 0; i < lines_.size(); ++i) {
    firstLine_.emplace(lines_[i].text, i);
    itemLines_[lines_[i].item].push_back(i);
    if (isHeaderLike(lines_[i].text)) {
      std::string key = looseKey(lines_[i].text);
      if (!key.empty()) looseHeaders_.emplace(key, i);
    }
  }
  // A byte-order mark stands before the first line's '[': loosely, that line is a header too.
  if (!lines_.empty() && !isHeaderLike(lines_[0].text)) {
    std::string key = looseKey(lines_[0].text);
    if (!key.empty()) looseHeaders_.emplace(key, 0);
  }
}

void Checker::checkEncoding() {
  if (bytes_.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0) {
    add(1, Severity::Problem, Kind::ByteOrderMark,
        "the file begins with a UTF-8 byte-order mark; Zarvo reads its three bytes as the start "
        "of line 1, so a header there matches nothing");
  }
  if (bytes_.compare(0, 2, "\xFF\xFE") == 0 || bytes_.compare(0, 2, "\xFE\xFF") == 0) {
    add(1, Severity::Problem, Kind::WideText,
        "the file is saved as UTF-16 (Unicode) text; Zarvo reads 8-bit text and sees nothing of it "
        "(save it as ANSI text)");
  }
}

// A CR or LF alone inside a line the reader reads: what the user sees as two lines or more
// is one line to Zarvo.
void Checker::checkJoinedLines() {
  for (const ReaderLine& line : lines_) {
    const size_t lone = line.text.find_first_of("\r\n");
    if (lone == std::string::npos) continue;
    const long at = line.offset + static_cast<long>(lone);
    const long last = lineOf(line.offset + static_cast<long>(line.text.size()));
    const std::string joined = quotedStart(line.text);
    if (line.text[lone] == '\n') {
      add(lineOf(at), Severity::Problem, Kind::LoneLineFeed,
          "line " + number(lineOf(at)) + " ends in LF alone, not CR LF; Zarvo reads " +
              linesText(line.number, last) + " as one line, " + joined);
    } else {
      add(lineOf(at), Severity::Problem, Kind::LoneReturn,
          "a CR alone (not CR LF) ends a line in line " + number(lineOf(at)) +
              "; Zarvo reads on to the next CR LF, so " + linesText(line.number, last) +
              " are one line to it, " + joined);
    }
  }
}

// Why the reader finds no further line where it stops, and what it therefore never reads.
void Checker::checkWhereReadingStops() {
  const long size = static_cast<long>(bytes_.size());
  if (stopOffset_ >= size) return;
  const std::string remaining = bytes_.substr(static_cast<size_t>(stopOffset_));
  if (remaining == std::string(1, kCtrlZ)) return;  // the end-of-file mark of old editors

  const long first = lineOf(stopOffset_);
  std::string unread = "Zarvo reads nothing from line " + number(first) + " on";
  const std::string lost = lostBlocks(first);  // ", with the blocks ..."
  if (lineCount() > first)
    unread += " (" + linesText(first, lineCount()) + lost + ")";
  else if (!lost.empty())
    unread += " (" + lost.substr(2) + ")";

  const std::string window = remaining.substr(0, kLineWindow);
  const size_t nul = window.find('\0');
  const std::string searched = window.substr(0, nul);
  // A CR or LF alone within what the reader looked at; a CR whose LF lies just past the
  // window is the end of a long line, not a lone CR.
  size_t lone = std::string::npos;
  for (size_t i = 0; i < searched.size() && lone == std::string::npos; ++i) {
    if (searched[i] == '\n' && !(i > 0 && searched[i - 1] == '\r')) lone = i;
    if (searched[i] == '\r' && !(i + 1 < remaining.size() && remaining[i + 1] == '\n')) lone = i;
  }
  if (lone != std::string::npos) {
    const long at = lineOf(stopOffset_ + static_cast<long>(lone));
    long more = 0;
    for (size_t i = lone + 1; i < remaining.size(); ++i)
      if (remaining[i] == '\n' && remaining[i - 1] != '\r') ++more;
    const bool lf = searched[lone] == '\n';
    add(at, Severity::Problem, lf ? Kind::LoneLineFeed : Kind::LoneReturn,
        std::string(lf ? "line " + number(at) + " ends in LF alone, not CR LF"
                       : "a CR alone (not CR LF) ends a line in line " + number(at)) +
            (more > 0 ? " (and " + number(more) + " more lines end in LF alone)" : "") +
            "; with no CR LF within 255 bytes, " + unread);
  } else if (nul != std::string::npos) {
    add(lineOf(stopOffset_ + static_cast<long>(nul)), Severity::Problem, Kind::NulByte,
        "a NUL byte stands in line " + number(lineOf(stopOffset_ + static_cast<long>(nul))) +
            "; " + unread);
  } else if (remaining.size() < kLineWindow) {
    add(first, Severity::Problem, Kind::NoFinalLineEnd,
        "the last line has no CR LF at its end; Zarvo never reads it");
  } else {
    size_t length = remaining.find_first_of(std::string("\r\n\0", 3));
    if (length == std::string::npos) length = remaining.size();
    add(first, Severity::Problem, Kind::LongLine,
        "line " + number(first) + " is " + number(static_cast<long>(length)) +
            " characters long, over " + number(static_cast<long>(kMaxLine)) + "; " + unread);
  }
}

// ", with the blocks [A], [B] and 2 more": the headers at or after `fromLine`.
std::string Checker::lostBlocks(long fromLine) const {
  std::vector<std::string> names;
  for (const RawHeader& header : rawHeaders_)
    if (lineOf(header.offset) >= fromLine) names.push_back(printable(trimmed(withoutMark(header.text))));
  if (names.empty()) return {};
  std::string out = ", with the block" + std::string(names.size() > 1 ? "s " : " ");
  const size_t listed = std::min<size_t>(names.size(), 3);
  for (size_t i = 0; i < listed; ++i) out += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > listed) out += " and " + number(static_cast<long>(names.size() - listed)) + " more";
  return out;
}

// Why the reader does not see the file line beginning at `offset`.
std::string Checker::notSeenReason(long offset) const {
  if (offset >= stopOffset_) return "Zarvo stops reading at line " + number(lineOf(stopOffset_));
  auto after = std::upper_bound(lines_.begin(), lines_.end(), offset,
                                [](long o, const ReaderLine& l) { return o < l.offset; });
  if (after == lines_.begin()) return "Zarvo does not read it as a line of its own";
  return "Zarvo reads it as part of line " + number(std::prev(after)->number);
}

// What the file holds that looks like the header `name`, which the reader does not find.
std::string Checker::headerHint(const std::string& name) const {
  for (const RawHeader& header : rawHeaders_) {
    if (header.text == name)
      return "its header on line " + number(lineOf(header.offset)) + " is not seen: " +
             notSeenReason(header.offset);
  }
  const std::string key = looseKey(name);
  auto loose = looseHeaders_.find(key);
  if (!key.empty() && loose != looseHeaders_.end()) {
    const ReaderLine& line = lines_[loose->second];
    return printable(trimmed(withoutMark(line.text))) + " on line " + number(line.number) +
           " differs from it only in " + differences(line.text, name);
  }
  for (const RawHeader& header : rawHeaders_) {
    if (looseKey(header.text) == key && !key.empty())
      return printable(trimmed(withoutMark(header.text))) + " on line " + number(lineOf(header.offset)) +
             " is nearly it, but " + notSeenReason(header.offset);
  }
  return {};
}

void Checker::checkBlocks() {
  const std::string top = kTopBlock;
  if (firstLine_.count(top) == 0) {
    const std::string hint = headerHint(top);
    add(1, Severity::Problem, Kind::NoTopBlock,
        "the file has no " + top + " block" + (hint.empty() ? "" : " (" + hint + ")") +
            "; Zarvo shows " + message(MSG_NOT_FOUND, top) + " and an empty list");
    return;
  }
  Block first;
  first.name = top;
  first.level = 0;
  report_.blocks.push_back(first);
  blockOf_[top] = 0;
  // Breadth first: each block on the lowest level any path reaches it on.
  for (size_t i = 0; i < report_.blocks.size(); ++i) checkBlock(i);
}

void Checker::checkBlock(size_t index) {
  const size_t header = firstLine_.at(report_.blocks[index].name);
  report_.blocks[index].line = lines_[header].number;

  // The items as the block loader lists them.
  std::vector<size_t> listed;
  size_t i = header + 1;
  for (; i < lines_.size() && static_cast<int>(listed.size()) < kMaxListedItems; ++i) {
    if (lines_[i].kind == ListLine::Comment) continue;
    if (lines_[i].kind == ListLine::End) break;
    listed.push_back(i);
  }
  if (static_cast<int>(listed.size()) == kMaxListedItems) {
    while (i < lines_.size() && lines_[i].kind == ListLine::Comment) ++i;
    if (i < lines_.size() && lines_[i].kind == ListLine::Item) {
      add(lines_[i].number, Severity::Problem, Kind::TooManyItems,
          "the block " + printable(report_.blocks[index].name) + " has more than " +
              number(kMaxListedItems) + " items; Zarvo lists the first " + number(kMaxListedItems) +
              ", so the items from line " + number(lines_[i].number) + " on are never shown");
    }
  }
  if (listed.empty()) {
    add(lines_[header].number, Severity::Problem, Kind::EmptyBlock,
        "the block " + printable(report_.blocks[index].name) +
            " has no items; opening it shows an empty list");
  }

  std::unordered_map<size_t, size_t> listedAt;  // reader line -> item index
  for (size_t n = 0; n < listed.size(); ++n) {
    Item item;
    item.line = lines_[listed[n]].number;
    item.text = lines_[listed[n]].item;
    listedAt[listed[n]] = n;
    checkItem(index, header, listed[n], item, listedAt);
    report_.blocks[index].items.push_back(std::move(item));
  }
}

void Checker::checkItem(size_t block, size_t headerIndex, size_t lineIndex, Item& item,
                        const std::unordered_map<size_t, size_t>& listedAt) {
  const std::string blockName = report_.blocks[block].name;
  const ReaderLine& line = lines_[lineIndex];
  const bool spaces = onlySpaces(line.text);
  if (spaces) {
    add(item.line, Severity::Note, Kind::SpacesItem,
        "a line of spaces only is an item whose text is spaces (only an empty line ends a "
        "block); it is listed, and opening it starts nothing");
  }
  // Opening an item holds its text in 40 characters; a longer one is never looked up.
  if (item.text.size() > kMaxSelectionText) {
    item.outcome = "cannot be opened: its text is over " + number(kMaxSelectionText) + " characters";
    add(item.line, Severity::Problem, Kind::LongItemText,
        "the item text " + quotedStart(item.text) + " is " + number(static_cast<long>(item.text.size())) +
            " characters, over " + number(kMaxSelectionText) + "; opening it says " +
            message(MSG_NOT_FOUND, item.text.substr(0, kMaxSelectionText)) + " and runs nothing");
    return;
  }

  // The lookup runs from the header: the first line after it with this item text is the one.
  const std::vector<size_t>& same = itemLines_.at(item.text);
  const size_t found = *std::upper_bound(same.begin(), same.end(), headerIndex);
  item.valueLine = lines_[found].number;
  if (found != lineIndex) {
    auto earlier = listedAt.find(found);
    if (earlier != listedAt.end()) {
      add(item.line, Severity::Problem, Kind::DuplicateItem,
          "the item text " + quoted(item.text) + " is already on line " + number(lines_[found].number) +
              " of " + printable(blockName) + "; opening either runs line " + number(lines_[found].number));
      const Item& first = report_.blocks[block].items[earlier->second];
      item.lookedUp = first.lookedUp;
      item.program = first.program;
      item.rest = first.rest;
      item.opens = first.opens;
      item.outcome = first.outcome;
      item.starts = first.starts;
      return;
    }
    add(item.line, Severity::Problem, Kind::DuplicateItem,
        "opening " + quoted(item.text) + " runs line " + number(lines_[found].number) +
            " instead, the first line after " + printable(blockName) + " with that text");
  }
  checkValue(block, item, lines_[found]);
}

void Checker::checkValue(size_t block, Item& item, const ReaderLine& valueLine) {
  char program[kProgramSize];
  char rest[kRestSize];
  const ValueSplit split = valueOf(valueLine, program, rest);
  if (split == ValueSplit::BadQuotes) {
    item.outcome = "starts nothing: a quote in its value is out of place";
    add(item.line, Severity::Problem, Kind::BadQuotes,
        quoteProblem(writtenList(valueLine).status) + "; opening it says " +
            message(MSG_BAD_QUOTES, item.text) + " and runs nothing");
    return;
  }
  if (split == ValueSplit::TooLong) {
    item.outcome = "starts nothing: its program name is over " + number(kMaxProgramToken) + " characters";
    const WrittenList written = writtenList(valueLine);
    const std::string first = written.tokens.empty() ? std::string() : written.tokens[0];
    std::string expanded;
    const bool whole = expandedWhole(first, expanded);
    const bool grew = expanded != first;
    add(item.line, Severity::Problem, Kind::LongProgram,
        "the program name " + quotedStart(first) +
            (whole ? " is " + number(static_cast<long>(expanded.size())) + " characters" +
                         (grew ? " once expanded" : "")
                   : " is very long once expanded") +
            ", over " + number(kMaxProgramToken) + "; opening it says " +
            message(MSG_TOO_LONG, item.text) + " and runs nothing");
    return;
  }
  item.lookedUp = true;
  item.program = program;
  item.rest = rest;

  if (item.program == kSubmenuMarker) {
    checkSubmenu(block, item);
    return;
  }
  if (item.program.empty()) {
    item.outcome = "starts nothing: it has no value";
    if (!onlySpaces(valueLine.text)) {
      const bool noEquals = valueLine.text.find('=') == std::string::npos;
      add(item.line, Severity::Note, Kind::EmptyValue,
          "the item " + quoted(item.text) + " has no value" +
              (noEquals ? " (its line has no \"=\")" : "") + "; opening it starts nothing");
    }
    return;
  }
  planStarts(item, static_cast<size_t>(&valueLine - lines_.data()));
}

void Checker::checkSubmenu(size_t block, Item& item) {
  const std::string name = "[" + item.text + "]";
  const int level = report_.blocks[block].level;
  wanted_.insert(name);
  wantedLoose_.insert(looseKey(name));
  if (level + 1 >= kLevels) {
    item.outcome = "opens nothing: menus cannot be nested past " + number(kLevels) + " levels";
    add(item.line, Severity::Note, Kind::TooDeep,
        "the submenu " + quoted(item.text) + " would be a fifth level; opening it says " +
            message(MSG_TOO_DEEP, "") + ", and " + printable(name) + " is never shown from here");
    return;
  }
  // The level slot holds 40 characters with the brackets; a longer name is never looked for.
  if (name.size() > kMaxBlockName) {
    item.outcome = "opens nothing: the block name is over " + number(kMaxBlockName) + " characters";
    add(item.line, Severity::Problem, Kind::LongBlockName,
        "the submenu " + quotedStart(item.text) + " needs the block name " + quotedStart(name) + ", " +
            number(static_cast<long>(name.size())) + " characters with its brackets, over " +
            number(kMaxBlockName) + "; opening it says " +
            message(MSG_NOT_FOUND, name.substr(0, kMaxBlockName)));
    return;
  }
  if (firstLine_.count(name) == 0) {
    item.outcome = "opens nothing: the block " + name + " is not in the file";
    const std::string hint = headerHint(name);
    add(item.line, Severity::Problem, Kind::MissingBlock,
        "the submenu " + quoted(item.text) + " opens the block " + printable(name) +
            ", which is not in the file" + (hint.empty() ? "" : " (" + hint + ")") +
            "; opening it says " + message(MSG_NOT_FOUND, name));
    return;
  }
  item.opens = name;
  auto known = blockOf_.find(name);
  size_t target;
  if (known == blockOf_.end()) {
    Block next;
    next.name = name;
    next.level = level + 1;
    target = report_.blocks.size();
    blockOf_[name] = target;
    report_.blocks.push_back(next);
  } else {
    target = known->second;
  }
  edges_.push_back({block, target, item.line});
}

void Checker::planStarts(Item& item, size_t valueIndex) {
  const LaunchPlan plan =
      planLaunch(settings_, settings_.configuredMode, initial_, item.program.c_str(), item.rest.c_str());
  const WrittenList written = writtenList(lines_[valueIndex]);
  if (plan.refusal == Refusal::BadQuotes) {
    item.outcome = "starts nothing: a quote in its value is out of place";
    add(item.line, Severity::Problem, Kind::BadQuotes,
        quoteProblem(written.status) + "; opening it says " + message(MSG_BAD_QUOTES, item.text) +
            " and starts nothing");
    return;
  }
  if (plan.refused()) {
    item.outcome = "starts nothing: a program name or argument is too long";
    // Which token it is, for the reader of the finding; the plan has decided.
    std::string detail = "a program name or argument is too long";
    for (size_t i = 0; i < written.tokens.size(); ++i) {
      const std::string& token = written.tokens[i];
      std::string name;
      const bool whole = expandedWhole(token, name);
      const std::string shownName = quotedStart(token) + (name != token ? " (expanded)" : "");
      const size_t sent = name.size() + (needsQuotes(name.c_str()) ? 2 : 0);
      if (!whole || name.size() > kMaxToken) {
        detail = shownName + " is over " + number(kMaxToken) + " characters";
      } else if ((i == 0 || namesProgram(name.c_str())) && name.size() > kMaxProgramToken) {
        detail = "the program name " + shownName + " is " + number(static_cast<long>(name.size())) +
                 " characters, over " + number(kMaxProgramToken);
      } else if (i > 0 && !namesProgram(name.c_str()) && sent > kMaxCommandLine) {
        detail = "the argument " + shownName + " is " + number(static_cast<long>(sent)) +
                 " characters as a command line, over " + number(kMaxCommandLine);
      } else {
        continue;
      }
      break;
    }
    add(item.line, Severity::Problem, Kind::TooLong,
        detail + "; opening it says " + message(MSG_TOO_LONG, item.text) + " and starts nothing");
    return;
  }
  for (const std::string& token : written.tokens) {
    char name[kTokenSize];
    if (firstUndefinedVariable(token.c_str(), name, sizeof name)) {
      add(item.line, Severity::Note, Kind::UndefinedVariable,
          "%" + printable(name) + "% is no environment variable here; " + quoted(token) +
              " is used as written, percent signs and all");
    }
  }

  // The passes as launchItem runs them, with the directory changes made and undone, and
  // every drive left with the directory it had.
  std::vector<std::pair<int, std::string>> drives;
  for (int16_t i = 0; i < static_cast<int16_t>(plan.passes.size()); ++i) {
    const LaunchPass& pass = plan.passes[static_cast<size_t>(i)];
    const Classification argument = classify(pass.token);
    if (argument.exists) {
      char directory[kPathSize];
      bool known = std::any_of(drives.begin(), drives.end(),
                               [&](const auto& d) { return d.first == argument.drive; });
      if (!known && currentDirectory(argument.drive, directory, sizeof directory))
        drives.push_back({argument.drive, directory});
    }
    // Only an existing argument moves anything; otherwise the pass runs where it starts.
    enterArgumentDirectory(argument);

    const std::string program = pass.program;
    if (!program.empty()) {
      Start start;
      // As it is sent: quoted when it holds a space (the plan made sure it can be).
      char sent[kProgramSize + 2];  // the name, two quotes and NUL
      start.program = quoteForCommandLine(sent, pass.program) ? sent : program;
      start.commandLine = pass.tail.text;
      char directory[kPathSize];
      if (!argument.exists)
        start.directory = initial_.directory;
      else if (currentDirectory(currentDrive(), directory, sizeof directory))
        start.directory = directory;
      start.showCommand = showCommandOf(settings_, settings_.configuredMode, i);
      // The file system is taken as it stands while the file is checked: one search per
      // program and directory.
      const std::string key = program + '\0' + start.directory;
      auto known = searches_.find(key);
      if (known == searches_.end()) {
        char found[kPathSize];
        const bool isFound =
            findProgram(pass.program, initial_.directory, start.directory.c_str(), found, sizeof found) ==
            Search::Found;
        known = searches_.emplace(key, isFound ? std::string(found) : std::string()).first;
      }
      start.found = !known->second.empty();
      start.foundPath = known->second;
      if (!start.found) {
        add(item.line, Severity::Problem, Kind::ProgramNotFound,
            "the program " + quoted(program) + " cannot be found from " + printable(start.directory) +
                ", nor in the folder of zarvo.exe, the system folders or PATH; opening " +
                quoted(item.text) + " does not start it, and Zarvo says it was not found");
      }
      item.starts.push_back(std::move(start));
    }
    const std::string token = pass.token;
    if (!token.empty() && argument.kind != TokenKind::Program) {
      if (program.empty()) {
        add(item.line, Severity::Note, Kind::UntakenArgument,
            quoted(token) + " is no program's argument: a program takes one, and a later "
                            "program needs \".EXE\", \".COM\" or \".PIF\" in its name; Zarvo passes it to nothing");
      } else if (argument.kind == TokenKind::Missing) {
        add(item.line, Severity::Note, Kind::MissingArgument,
            quoted(token) + " names no file or folder; it is passed to " + quoted(program) +
                " as the plain text " + quoted(argument.text));
      }
    }
    if (argument.exists) restoreInitialDirectory(initial_);
  }
  if (drives.empty()) return;
  for (const auto& drive : drives) changeDirectory(drive.second.c_str());
  restoreInitialDirectory(initial_);
}

// Strongly connected components of the submenu graph (Tarjan's, without recursion):
// blocks in one component can each be opened from the others.
std::vector<size_t> components(const std::vector<std::vector<size_t>>& next) {
  const size_t count = next.size();
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<size_t> index(count, kNone), low(count, 0), component(count, kNone);
  std::vector<bool> onStack(count, false);
  std::vector<size_t> stack;
  size_t counter = 0, found = 0;
  struct Frame {
    size_t node, edge;
  };
  for (size_t root = 0; root < count; ++root) {
    if (index[root] != kNone) continue;
    std::vector<Frame> frames{{root, 0}};
    index[root] = low[root] = counter++;
    stack.push_back(root);
    onStack[root] = true;
    while (!frames.empty()) {
      const size_t node = frames.back().node;
      if (frames.back().edge < next[node].size()) {
        const size_t to = next[node][frames.back().edge++];
        if (index[to] == kNone) {
          index[to] = low[to] = counter++;
          stack.push_back(to);
          onStack[to] = true;
          frames.push_back({to, 0});
        } else if (onStack[to]) {
          low[node] = std::min(low[node], index[to]);
        }
        continue;
      }
      if (low[node] == index[node]) {
        size_t member;
        do {
          member = stack.back();
          stack.pop_back();
          onStack[member] = false;
          component[member] = found;
        } while (member != node);
        ++found;
      }
      frames.pop_back();
      if (!frames.empty()) low[frames.back().node] = std::min(low[frames.back().node], low[node]);
    }
  }
  return component;
}

// A submenu that leads back to a block which leads to it: the menus go round. Told once
// per round, at the item that does not lead further down.
void Checker::checkCycles() {
  std::vector<std::vector<size_t>> next(report_.blocks.size());
  for (const Edge& edge : edges_) next[edge.from].push_back(edge.to);
  const std::vector<size_t> component = components(next);
  for (const Edge& edge : edges_) {
    const Block& target = report_.blocks[edge.to];
    if (target.level > report_.blocks[edge.from].level) continue;  // leads further down
    if (component[edge.from] != component[edge.to]) continue;
    add(edge.line, Severity::Note, Kind::Cycle,
        "this submenu leads back to " + printable(target.name) + ", which leads here; the menus go "
        "round, and Back still leads out one level at a time");
  }
}

// Lines no block lists: before the first header, after the blank line that ends a block;
// headers written twice; blocks no item leads to.
void Checker::checkRegions() {
  const bool haveTop = firstLine_.count(kTopBlock) != 0;
  // A line that would be a header sought, were it not for spaces around its brackets.
  auto spacedHeader = [&](const std::string& text) {
    const HeaderParts parts = headerParts(text);
    if (!parts.bracketed || !parts.outer) return false;
    const std::string key = looseKey(text);
    return wantedLoose_.count(key) != 0 || (!haveTop && key == looseKey(kTopBlock));
  };
  long runStart = 0, runEnd = 0;
  enum class Run { None, Outside, AfterBlank } run = Run::None;
  std::string runBlock;
  long blankLine = 0;
  auto endRun = [&]() {
    if (run == Run::Outside) {
      add(runStart, Severity::Note, Kind::OutsideBlock,
          linesText(runStart, runEnd) + (runEnd > runStart ? " stand" : " stands") +
              " before the first block header; Zarvo never lists " + (runEnd > runStart ? "them" : "it"));
    } else if (run == Run::AfterBlank) {
      add(runStart, Severity::Problem, Kind::AfterBlankLine,
          "the blank line on line " + number(blankLine) + " ends the block " + printable(runBlock) +
              ", so the items on " + linesText(runStart, runEnd) + " are never listed");
    }
    run = Run::None;
  };

  bool inBlock = false, listing = false, reached = false;
  std::string block;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const ReaderLine& line = lines_[i];
    // A header is the whole line: one with spaces around its brackets is no header Zarvo
    // finds, and it is told where it stands.
    if (spacedHeader(line.text)) {
      add(line.number, Severity::Problem, Kind::SpacedHeader,
          "the header " + quoted(line.text) + " has spaces around its brackets; a header is the "
          "whole line, so Zarvo does not take it for [" +
              printable(trimmed(headerParts(line.text).inside)) + "]");
      if (!isHeaderLike(line.text)) {
        // What follows is what was meant as that block's items: none of them is listed.
        endRun();
        inBlock = true;
        listing = false;
        reached = false;
        continue;
      }
    }
    if (isHeaderLike(line.text)) {
      endRun();
      inBlock = true;
      listing = true;
      block = line.text;
      const size_t first = firstLine_.at(line.text);
      reached = first == i && blockOf_.count(line.text) != 0;
      if (first != i) {
        add(line.number, Severity::Problem, Kind::DuplicateHeader,
            "the header " + printable(line.text) + " is written again (first on line " +
                number(lines_[first].number) + "); Zarvo always reads the first, so this block "
                                               "is never shown");
        listing = false;
        reached = false;
      } else if (spacedHeader(line.text)) {
        continue;  // told above
      } else if (haveTop && !reached && wanted_.count(line.text) == 0 &&
                 wantedLoose_.count(looseKey(line.text)) == 0) {
        const std::string bare = trimmed(line.text);
        if (bare.size() >= 2 && bare.back() == ']') {
          add(line.number, Severity::Note, Kind::UnusedBlock,
              "no item leads to the block " + printable(line.text) + "; it is never shown");
        }
      }
      continue;
    }
    if (line.text.empty()) {
      if (inBlock && listing) {
        listing = false;
        blankLine = line.number;
      }
      continue;
    }
    if (line.kind == ListLine::Comment) continue;
    if (!inBlock) {
      if (run != Run::Outside) {
        endRun();
        run = Run::Outside;
        runStart = line.number;
      }
      runEnd = line.number;
    } else if (!listing && reached) {
      if (run != Run::AfterBlank) {
        endRun();
        run = Run::AfterBlank;
        runStart = line.number;
        runBlock = block;
      }
      runEnd = line.number;
    }
  }
  endRun();
}

}  // namespace

int Report::count(Severity severity) const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [&](const Finding& f) { return f.severity == severity; }));
}

std::string printable(const std::string& text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string showName(uint16_t showCommand) {
  switch (showCommand) {
    case kShowNormal: return "normal";
    case kShowMinimized: return "minimized";
    case kShowMaximized: return "maximized";
    case kShowShown: return "shown";
    case kShowMinimizedNoActivate: return "minimized without activation";
    default: return "show command " + std::to_string(showCommand);
  }
}

Outcome checkMenuFile(const MenuFile& menu, const Settings& settings,
                      const InitialDirectory& initial, Report& report) {
  report = Report{};
  FileRecord record = menu.record;
  const int file = openFile(record.path, record, kOfReopen | kOfRead);
  if (file == kFileError) return Outcome::CannotOpen;
  std::string bytes;
  std::vector<ReaderLine> lines;
  Outcome outcome = readBytes(file, bytes);
  if (outcome == Outcome::Checked) outcome = readReaderLines(file, lines);
  closeFile(file);
  if (outcome != Outcome::Checked) return outcome;

  Checker(settings, initial, report).run(std::move(bytes), std::move(lines));
  return Outcome::Checked;
}

}  // namespace zarvo::check
