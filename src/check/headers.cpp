/*
 * Compares block headers as written with the names that items look for, and puts into words why a
 * block is not found or not shown. headerParts splits a line into mark, outer spaces and bracketed
 * text, and the loose comparisons build on it. headerHint and lostBlocks search the raw headers,
 * which can include ones the reader never gave as lines of their own, while checkRegions goes once
 * over the lines it did give. checkRegions consults the names the walk sought and reached, so
 * walkBlocks must have filled the Walk first.
 */
#include "check/headers.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "check/walk.h"
#include "menufile/limits.h"
#include "check/wording.h"
#include "text/utf8.h"

namespace zarvo::check {

namespace {

const std::string kUtf8Mark(utf8::kMark, utf8::kMarkLength);

// `line` without the byte-order mark it may begin with.
std::string_view markless(std::string_view line) {
  return line.substr(0, kUtf8Mark.size()) == kUtf8Mark ? line.substr(kUtf8Mark.size()) : line;
}

// Changes ASCII letters only, so the bytes of a multibyte UTF-8 character stay as they are.
std::string lowered(std::string_view view) {
  std::string text(view);
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// inside is a view into the line given to headerParts, so that line must outlive the parts.
struct HeaderParts {
  bool mark = false;   // a byte-order mark before it
  bool outer = false;  // spaces around the brackets
  std::string_view inside;  // between the brackets, as written (in the line looked at)
  bool bracketed = false;
};

// `text` without the spaces and tabs around it.
std::string_view trimmedView(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

HeaderParts headerParts(std::string_view line) {
  HeaderParts parts;
  const std::string_view unmarked = markless(line);
  parts.mark = unmarked.size() != line.size();
  const std::string_view bare = trimmedView(unmarked);
  // Measured after the mark is removed, so a byte-order mark alone does not count as outer spaces.
  parts.outer = bare.size() != unmarked.size();
  // The size test comes first: front and back may not be called on an empty view.
  parts.bracketed = bare.size() >= 2 && bare.front() == '[' && bare.back() == ']';
  if (parts.bracketed) parts.inside = bare.substr(1, bare.size() - 2);
  return parts;
}

// How `written` differs from the header `wanted`, when it differs only loosely.
std::string differences(const std::string& written, const std::string& wanted) {
  HeaderParts w = headerParts(written), t = headerParts(wanted);
  std::vector<std::string> ways;
  if (w.mark) ways.push_back("a byte-order mark before it");
  if (w.outer) ways.push_back("spaces around it");
  const std::string_view wi = trimmedView(w.inside), ti = trimmedView(t.inside);
  if (wi != w.inside || ti != t.inside) {
    // Inner spaces are told only when the two sides differ in them: "[ Games]" against "[ games]"
    // has the same space on both, so just the letter case is named.
    if (w.inside.size() != t.inside.size() || lowered(w.inside) != lowered(t.inside))
      ways.push_back("spaces inside the brackets");
  }
  if (lowered(wi) == lowered(ti) && wi != ti)
    ways.push_back("letter case");
  std::string out;
  // Joins the ways as "a", "a and b" or "a, b and c".
  for (size_t i = 0; i < ways.size(); ++i) out += (i == 0 ? "" : i + 1 == ways.size() ? " and " : ", ") + ways[i];
  return out.empty() ? "spacing" : out;
}

// Why the reader does not see the file line beginning at `offset`.
std::string notSeenReason(const IndexedFile& file, long offset) {
  if (offset >= file.stopOffset) return "Zarvo stops reading at line " + number(file.lineOf(file.stopOffset));
  // Finds the first line beginning after offset; the line before it is the one that holds offset.
  // With lines at 0, 20 and 50, offset 30 gives the line at 20. This needs file.lines in offset
  // order.
  auto after = std::upper_bound(file.lines.begin(), file.lines.end(), offset,
                                [](long o, const ReaderLine& l) { return o < l.offset; });
  if (after == file.lines.begin()) return "Zarvo does not read it as a line of its own";
  return "Zarvo reads it as part of line " + number(std::prev(after)->number);
}

}  // namespace

// Looks at the first byte alone: a header with a space or byte-order mark before it fails, and one
// without a closing bracket passes.
bool isHeaderLike(const std::string& line) { return !line.empty() && line[0] == kHeaderMark; }

std::string trimmed(const std::string& text) { return std::string(trimmedView(text)); }

std::string withoutMark(const std::string& line) { return std::string(markless(line)); }

bool bracketFirst(std::string_view line) {
  line = markless(line);
  const size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == kHeaderMark;
}

// Both " [ Games ]" and "[games]" give "[games]". A line without both brackets gives an empty key,
// which callers must rule out before comparing, or two such lines would match.
std::string looseKey(const std::string& line) {
  HeaderParts parts = headerParts(line);
  return parts.bracketed ? "[" + lowered(trimmedView(parts.inside)) + "]" : std::string();
}

// The result begins with ", " so that it can follow a range of lines; checkBytes cuts those two
// characters off when it stands alone. Five names come out as three and "and 2 more".
std::string lostBlocks(const IndexedFile& file, long fromLine) {
  std::vector<std::string> names;
  for (const RawHeader& header : file.rawHeaders)
    if (file.lineOf(header.offset) >= fromLine) names.push_back(printable(trimmed(withoutMark(header.text))));
  if (names.empty()) return {};
  std::string out = ", with the block" + std::string(names.size() > 1 ? "s " : " ");
  const size_t listed = std::min<size_t>(names.size(), 3);
  for (size_t i = 0; i < listed; ++i) out += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > listed) out += " and " + number(static_cast<long>(names.size() - listed)) + " more";
  return out;
}

// Meant for a name already sought in vain, since an exact match among the raw headers is at once
// reported as not seen. After that come near misses the reader did read, then near misses it did
// not. Empty when nothing resembles the name.
std::string headerHint(const IndexedFile& file, const std::string& name) {
  for (const RawHeader& header : file.rawHeaders) {
    if (header.text == name)
      return "its header on line " + number(file.lineOf(header.offset)) + " is not seen: " +
             notSeenReason(file, header.offset);
  }
  const std::string key = looseKey(name);
  auto loose = file.looseHeaders.find(key);
  if (!key.empty() && loose != file.looseHeaders.end()) {
    const ReaderLine& line = file.lines[loose->second];
    return printable(trimmed(withoutMark(line.text))) + " on line " + number(line.number) +
           " differs from it only in " + differences(line.text, name);
  }
  for (const RawHeader& header : file.rawHeaders) {
    if (looseKey(header.text) == key && !key.empty())
      return printable(trimmed(withoutMark(header.text))) + " on line " +
             number(file.lineOf(header.offset)) + " is nearly it, but " +
             notSeenReason(file, header.offset);
  }
  return {};
}

void checkRegions(const IndexedFile& file, const Walk& walk, Report& report) {
  auto add = [&](long line, Severity severity, Kind kind, std::string text) {
    addFinding(report, line, severity, kind, std::move(text));
  };
  const std::vector<ReaderLine>& lines = file.lines;
  // Without a top block, a spaced form of its header counts as sought too, and no block is noted
  // as unused.
  const bool haveTop = file.firstHeader(kTopBlock) != kNoIndex;
  // A line that would be a header sought, were it not for spaces around its brackets.
  auto spacedHeader = [&](const std::string& text) {
    const HeaderParts parts = headerParts(text);
    if (!parts.bracketed || !parts.outer) return false;
    const std::string key = looseKey(text);
    return walk.wantedLoose.count(key) != 0 || (!haveTop && key == looseKey(kTopBlock));
  };
  long runStart = 0, runEnd = 0;
  enum class Run { None, Outside, AfterBlank } run = Run::None;
  std::string runBlock;
  long blankLine = 0;
  auto endRun = [&]() {
    if (run == Run::Outside) {
      add(runStart, Severity::Note, Kind::OutsideBlock,
          says({linesText(runStart, runEnd), runEnd > runStart ? " stand" : " stands",
                " before the first block header; Zarvo never lists ", runEnd > runStart ? "them" : "it"}));
    } else if (run == Run::AfterBlank) {
      add(runStart, Severity::Problem, Kind::AfterBlankLine,
          says({"the blank line on line ", number(blankLine), " ends the block ", shown(runBlock),
                ", so the items on ", linesText(runStart, runEnd), " are never listed"}));
    }
    // Clearing the run makes a second call harmless.
    run = Run::None;
  };

  // inBlock holds from the first header on, listing until the block's first blank line, and
  // reached only under the first copy of a header whose block the walk visited.
  bool inBlock = false, listing = false, reached = false;
  std::string block;
  for (size_t i = 0; i < lines.size(); ++i) {
    const ReaderLine& line = lines[i];
    // A header is the whole line: one with spaces around its brackets is no header Zarvo
    // finds, and it is told where it stands.
    if (spacedHeader(line.text)) {
      add(line.number, Severity::Problem, Kind::SpacedHeader,
          says({"the header ", inQuotes(line.text), " has spaces around its brackets; a header is the "
                "whole line, so Zarvo does not take it for [",
                printable(std::string(trimmedView(headerParts(line.text).inside))), "]"}));
      // " [Games]" is handled here; "[Games] " begins with the bracket and goes on to the header
      // branch below.
      if (!isHeaderLike(line.text)) {
        // What follows is what was meant as that block's items: none of them is listed.
        endRun();
        // With these values the lines that follow are told neither as standing before the first
        // block nor as cut off by a blank line.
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
      const size_t first = file.firstHeader(line.text);
      reached = first == i && walk.blockOf.count(line.text) != 0;
      if (first != i) {
        add(line.number, Severity::Problem, Kind::DuplicateHeader,
            says({"the header ", shown(line.text), " is written again (first on line ",
                  number(lines[first].number), "); Zarvo always reads the first, so this block is never shown"}));
        // Items under a repeated header get no finding of their own, as the one for the header
        // covers them.
        listing = false;
        reached = false;
      } else if (spacedHeader(line.text)) {
        // Going on would risk an unused-block note for the same header.
        continue;  // told above
      } else if (haveTop && !reached && walk.wanted.count(line.text) == 0 &&
                 walk.wantedLoose.count(looseKey(line.text)) == 0) {
        // A line that opens a bracket but does not close it gets no unused-block note.
        const std::string bare = trimmed(line.text);
        if (bare.size() >= 2 && bare.back() == ']') {
          add(line.number, Severity::Note, Kind::UnusedBlock,
              says({"no item leads to the block ", shown(line.text), "; it is never shown"}));
        }
      }
      continue;
    }
    if (line.text.empty()) {
      // Only the first blank line after a header is kept, as that is the one that ends the block.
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
      // Moves on with each further line, so the finding names the whole stretch.
      runEnd = line.number;
    } else if (!listing && reached) {
      // Starts only in a block the walk reached; in any other, lines after a blank are passed
      // over.
      if (run != Run::AfterBlank) {
        endRun();
        run = Run::AfterBlank;
        runStart = line.number;
        runBlock = block;
      }
      runEnd = line.number;
    }
  }
  // No header follows the last run to close it, so without this call its finding would be lost.
  endRun();
}

}  // namespace zarvo::check
