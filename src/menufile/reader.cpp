#include "menufile/reader.h"

#include <cstdint>
#include <cstring>

#include "menufile/line_reader.h"
#include "menufile/program_list.h"
#include "platform/cursor.h"
#include "platform/listbox.h"
#include "platform/string_ops.h"
#include "report/report.h"
#include "resource.h"
#include "text/text.h"
#include "text/tokenizer.h"

namespace zarvo {

ListLine listLineKind(const char* line) {
  if (line[0] == '\0' || line[0] == kHeaderMark) return ListLine::End;
  return line[0] == kCommentMark ? ListLine::Comment : ListLine::Item;
}

const char* itemTextOf(char* line, Tokenizer& tokens) { return tokens.nextOrEmpty(line, "="); }

namespace {

// The value's first token, unquoted and expanded, into `program`; `rest` is left at the
// text after it.
ValueSplit splitFirst(Tokenizer& tokens, char (&program)[kProgramSize], const char*& rest) {
  ProgramList value(tokens.next(nullptr, ""));
  const char* first = value.next();
  program[0] = '\0';
  if (value.status() != ProgramList::Status::Ok) return ValueSplit::BadQuotes;
  if (!expandVariables(first != nullptr ? first : "", program) ||
      !withinLimit(program, kMaxProgramToken))
    return ValueSplit::TooLong;
  rest = value.rest();
  return ValueSplit::Ok;
}

}  // namespace

ValueSplit splitValue(Tokenizer& tokens, char (&program)[kProgramSize], char (&rest)[kRestSize]) {
  // The value: its first token, unquoted and expanded, then the rest as written.
  rest[0] = '\0';
  const char* remainder = "";
  const ValueSplit split = splitFirst(tokens, program, remainder);
  if (split != ValueSplit::Ok) return split;
  while (*remainder == ' ') ++remainder;
  // A line is at most 253 characters, so the rest of one always fits.
  static_assert(kRestSize >= kLineSize);
  if (!copyWhole(rest, remainder)) {
    program[0] = '\0';
    return ValueSplit::TooLong;
  }
  return ValueSplit::Ok;
}

ValueSplit splitProgram(Tokenizer& tokens, char (&program)[kProgramSize]) {
  const char* remainder = "";
  return splitFirst(tokens, program, remainder);
}

namespace {

// Opens the menu file by its recorded path, or kFileError.
int openMenuFile(MenuFile& menu) {
  // A shortened name could open some other file (the system even drops trailing dots).
  return menu.nameTooLong ? kFileError : openFile(menu.record.path, menu.record, kOfReopen | kOfRead);
}

// The same; tells the user (IDS_CANNOT_OPEN) when it cannot, unless told not to.
int reopenMenuFile(WindowHandle owner, MenuFile& menu, Telling telling = Telling::Tell) {
  int file = openMenuFile(menu);
  if (file == kFileError && telling == Telling::Tell)
    report(owner, IDS_CANNOT_OPEN, menu.record.path, kStyleNotice);
  return file;
}

// Reads lines up to and including the one equal to `header`; false at the end. Equal is
// byte for byte, as compareText compares, so the lines between need not be copied out.
bool skipToHeader(LineReader& lines, const char* header, int size) {
  return lines.skipTo(header, static_cast<int>(std::strlen(header)), size);
}

}  // namespace

std::optional<int16_t> loadBlock(WindowHandle owner, ListHandle list, MenuFile& menu,
                                 const char* blockName, Telling telling) {
  int file = reopenMenuFile(owner, menu, telling);
  if (file == kFileError) return std::nullopt;
  CursorHandle previous = showWaitCursor();

  char line[kLineSize];
  LineReader lines(file);
  if (!skipToHeader(lines, blockName, kReadSize)) {
    if (telling == Telling::Tell) report(owner, IDS_NOT_FOUND, blockName, kStyleNotice);
    closeFile(file);
    restoreCursor(previous);
    return std::nullopt;
  }

  int16_t lastItemIndex = -1;
  listSetRedraw(list, false);
  listClear(list);
  Tokenizer tokens;
  // The last item index is 16 bits: a block of more items than it can count lists its first
  // 32768, so that the index stays that of the last item listed.
  static_assert(kMaxListedItems - 1 == INT16_MAX);
  while (lastItemIndex < INT16_MAX && lines.next(line, kReadSize) > 0) {
    const ListLine kind = listLineKind(line);
    if (kind == ListLine::Comment) continue;
    if (kind == ListLine::End) break;
    listAppend(list, itemTextOf(line, tokens));
    ++lastItemIndex;
  }
  closeFile(file);

  if (lastItemIndex >= 0) {
    // Re-inserting the first item once redrawing is back on makes the list repaint.
    listText(list, 0, line, kLineSize);
    listDelete(list, 0);
    listSetRedraw(list, true);
    listInsert(list, 0, line);
    listSelect(list, 0);
  } else {
    listSetRedraw(list, true);
    listRepaint(list);
  }
  restoreCursor(previous);
  return lastItemIndex;
}

EntryLookup lookupEntry(MenuFile& menu, const char* blockName, const char* itemText,
                        char (&program)[kProgramSize], char (&rest)[kRestSize]) {
  program[0] = rest[0] = '\0';
  int file = openMenuFile(menu);
  if (file == kFileError) return EntryLookup::CannotOpen;

  char line[kLineSize];
  LineReader lines(file);
  if (!skipToHeader(lines, blockName, kReadSize)) {
    closeFile(file);
    return EntryLookup::NoBlock;
  }
  // The search runs from the header to the end of the file: later headers, comments and
  // blank lines are not special here. An item text in ASCII is looked for in the lines as
  // stored: a line's item text is ASCII up to its '=', which conversion keeps as it is,
  // so only the line that holds the text is converted (and its value with it).
  const bool ascii = isAscii(itemText);
  Tokenizer tokens;
  bool found = false;
  while (!found && (ascii ? lines.nextStored(line, kReadSize) : lines.next(line, kReadSize)) >= 0) {
    found = compareText(itemTextOf(line, tokens), itemText) == 0;
    if (found && ascii)
      found = lines.convertLast(line) >= 0 && compareText(itemTextOf(line, tokens), itemText) == 0;
  }
  closeFile(file);
  if (!found) return EntryLookup::NoItem;
  switch (splitValue(tokens, program, rest)) {
    case ValueSplit::Ok: return EntryLookup::Found;
    case ValueSplit::BadQuotes: return EntryLookup::BadQuotes;
    case ValueSplit::TooLong: return EntryLookup::TooLong;
  }
  return EntryLookup::NoItem;
}

void tellLookup(WindowHandle owner, const MenuFile& menu, EntryLookup lookup, const char* blockName,
                const char* itemText) {
  switch (lookup) {
    case EntryLookup::Found: break;
    case EntryLookup::CannotOpen: report(owner, IDS_CANNOT_OPEN, menu.record.path, kStyleNotice); break;
    case EntryLookup::NoBlock: report(owner, IDS_NOT_FOUND, blockName, kStyleNotice); break;
    case EntryLookup::NoItem: report(owner, IDS_NOT_FOUND, itemText, kStyleNotice); break;
    case EntryLookup::BadQuotes: report(owner, IDS_BAD_QUOTES, itemText, kStyleNotice); break;
    case EntryLookup::TooLong: report(owner, IDS_TOO_LONG, itemText, kStyleNotice); break;
  }
}

bool findEntry(WindowHandle owner, MenuFile& menu, const char* blockName, const char* itemText,
               char (&program)[kProgramSize], char (&rest)[kRestSize]) {
  const EntryLookup lookup = lookupEntry(menu, blockName, itemText, program, rest);
  tellLookup(owner, menu, lookup, blockName, itemText);
  return lookup == EntryLookup::Found;
}

}  // namespace zarvo
