#include "check/bytes.h"

#include "check/headers.h"
#include "check/wording.h"
#include "menufile/limits.h"
#include "menufile/line_reader.h"
#include "text/text.h"

namespace zarvo::check {

namespace {

// A line that is not UTF-8 is read in the system's legacy code page; valid UTF-8 and a
// UTF-8 or UTF-16 byte-order mark need no word.
void checkEncoding(const IndexedFile& file, Report& report) {
  for (const ReaderLine& line : file.lines) {
    if (line.legacyCodePage == 0) continue;
    addFinding(report, line.number, Severity::Note, Kind::LegacyText,
               says({"line ", number(line.number), " is not UTF-8: read as code page ",
                     number(static_cast<long>(line.legacyCodePage))}));
  }
}

// A CR or LF alone inside a line the reader reads: what the user sees as two lines or more
// is one line to Zarvo.
void checkJoinedLines(const IndexedFile& file, Report& report) {
  for (const ReaderLine& line : file.lines) {
    const size_t lone = line.text.find_first_of("\r\n");
    if (lone == std::string::npos) continue;
    const long at = file.lineOf(line.offset + static_cast<long>(lone));
    const long last = file.lineOf(line.offset + static_cast<long>(line.text.size()));
    const std::string joined = quotedStart(line.text);
    if (line.text[lone] == '\n') {
      addFinding(report, at, Severity::Problem, Kind::LoneLineFeed,
                 says({"line ", number(at), " ends in LF alone, not CR LF; Zarvo reads ",
                       linesText(line.number, last), " as one line, ", joined}));
    } else {
      addFinding(report, at, Severity::Problem, Kind::LoneReturn,
                 says({"a CR alone (not CR LF) ends a line in line ", number(at),
                       "; Zarvo reads on to the next CR LF, so ", linesText(line.number, last),
                       " are one line to it, ", joined}));
    }
  }
}

// Why the reader finds no further line where it stops, and what it therefore never reads.
void checkWhereReadingStops(const IndexedFile& file, Report& report) {
  const long size = static_cast<long>(file.bytes.size());
  const long stop = file.stopOffset;
  if (stop >= size) return;
  // A UTF-16 file is looked at by units, each standing for one character here (what is
  // not ASCII as '?'), and its offsets counted back in bytes.
  const LineReader::Encoding encoding = byteOrderMark(file.bytes.data(), file.bytes.size()).encoding;
  const bool wide = encoding != LineReader::Encoding::Utf8;
  const long unit = wide ? 2 : 1;
  std::string remaining = file.bytes.substr(static_cast<size_t>(stop));
  if (wide) {
    std::string units;
    const bool little = encoding == LineReader::Encoding::Utf16Le;
    for (size_t i = 0; i + 1 < remaining.size(); i += 2) {
      const unsigned value = little ? static_cast<unsigned char>(remaining[i]) | static_cast<unsigned char>(remaining[i + 1]) << 8
                                    : static_cast<unsigned char>(remaining[i]) << 8 | static_cast<unsigned char>(remaining[i + 1]);
      units += value < 0x80 ? static_cast<char>(value) : '?';
    }
    remaining = units;
  }
  if (remaining.empty() || remaining == std::string(1, kEndOfFileMark)) return;  // the end-of-file mark of old editors

  const long first = file.lineOf(stop);
  std::string unread = "Zarvo reads nothing from line " + number(first) + " on";
  const std::string lost = lostBlocks(file, first);  // ", with the blocks ..."
  if (file.lineCount() > first)
    unread += " (" + linesText(first, file.lineCount()) + lost + ")";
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
    const long at = file.lineOf(stop + unit * static_cast<long>(lone));
    long more = 0;
    for (size_t i = lone + 1; i < remaining.size(); ++i)
      if (remaining[i] == '\n' && remaining[i - 1] != '\r') ++more;
    const bool lf = searched[lone] == '\n';
    addFinding(report, at, Severity::Problem, lf ? Kind::LoneLineFeed : Kind::LoneReturn,
               says({lf ? says({"line ", number(at), " ends in LF alone, not CR LF"})
                        : says({"a CR alone (not CR LF) ends a line in line ", number(at)}),
                     more > 0 ? says({" (and ", number(more), " more lines end in LF alone)"}) : std::string(),
                     "; with no CR LF within 255 bytes, ", unread}));
  } else if (nul != std::string::npos) {
    const long at = file.lineOf(stop + unit * static_cast<long>(nul));
    addFinding(report, at, Severity::Problem, Kind::NulByte,
               says({"a NUL byte stands in line ", number(at), "; ", unread}));
  } else if (remaining.size() < kLineWindow) {
    addFinding(report, first, Severity::Problem, Kind::NoFinalLineEnd,
               "the last line has no CR LF at its end; Zarvo never reads it");
  } else {
    size_t length = remaining.find_first_of(std::string("\r\n\0", 3));
    if (length == std::string::npos) length = remaining.size();
    addFinding(report, first, Severity::Problem, Kind::LongLine,
               says({"line ", number(first), " is ", number(static_cast<long>(length)), " characters long, over ",
                     number(static_cast<long>(kMaxLine)), "; ", unread}));
  }
}

}  // namespace

void checkBytes(const IndexedFile& file, Report& report) {
  checkEncoding(file, report);
  checkJoinedLines(file, report);
  checkWhereReadingStops(file, report);
}

}  // namespace zarvo::check
