// Reading the menu file: lines, the items of a block, one item's value.
// Each call opens the file afresh by its recorded full path, reads from the start and
// closes it again; nothing of the file is kept between calls.
#pragma once
#include <cstdint>
#include <optional>

#include "menufile/limits.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "text/tokenizer.h"

namespace zarvo {

// The menu file record, filled at start-up by locateMenuFile and owned by the main window.
struct MenuFile {
  char configuredName[bufferFor(kMaxConfiguredName)] = {};  // only used while locating the file
  FileRecord record;                                 // record.path: the recorded full path
  // "Config File" was too long to use: record.path holds it shortened for messages only
  // (ending in "..."), and nothing is ever opened by it.
  bool nameTooLong = false;
};

// A first token that does not fit `program` is refused, never cut; `rest` always holds the
// remainder, since a line is at most 253 characters (kLineSize bytes once in UTF-8).
constexpr int kProgramSize = bufferFor(kMaxProgramToken);
constexpr int kRestSize = kLineSize;

// What the block loader makes of a line after a block's header: an item, a comment it
// skips, or the end of the item list (a blank line, or a line beginning with '[').
enum class ListLine { Item, Comment, End };
ListLine listLineKind(const char* line);

// The item text of a line: what precedes its first '=', once '=' at its very start are
// skipped ("" for none). Cuts `line` in place; `tokens` then stands on the value.
const char* itemTextOf(char* line, Tokenizer& tokens);

// The value after itemTextOf, split as findEntry splits it: its first token, unquoted and
// expanded (menufile/program_list.h), into `program`, and the text after it as written,
// leading spaces removed, into `rest`. BadQuotes for a quote out of place, TooLong for a
// first token over 259 units once expanded; both buffers are then empty.
enum class ValueSplit : uint8_t { Ok, BadQuotes, TooLong };
ValueSplit splitValue(Tokenizer& tokens, char (&program)[kProgramSize], char (&rest)[kRestSize]);
// The same split without the rest, for those who need only the program (what an item opens
// is told by it alone): the same result, and the same `program`.
ValueSplit splitProgram(Tokenizer& tokens, char (&program)[kProgramSize]);

// A block lists at most this many items: the last item index is 16 bits.
constexpr int kMaxListedItems = INT16_MAX + 1;

// Whether a failure to read is told the user (a message box) or only returned: a file
// that changed under the window is read again quietly, as it may be mid-save.
enum class Telling : uint8_t { Tell, Quiet };

// Fills `list` with the items of `blockName` ("[Zarvo]") in file order and selects the
// first. Returns the index of the last item listed (-1 for a block with none); nothing
// after telling the user (unless Quiet), with the list left as it was.
std::optional<int16_t> loadBlock(WindowHandle owner, ListHandle list, MenuFile& menu,
                                 const char* blockName, Telling telling = Telling::Tell);

// Finds `itemText` under `blockName` (searching to the end of the file) and splits its
// value into the first token and the rest. false after telling the user.
// The first token is split off as a program list's token, unquoted and expanded
// (menufile/program_list.h); a quote out of place is refused (IDS_BAD_QUOTES), and so is
// a token longer than 259 characters once expanded (IDS_TOO_LONG). `rest` is the text
// after it as written, leading spaces removed.
bool findEntry(WindowHandle owner, MenuFile& menu, const char* blockName, const char* itemText,
               char (&program)[kProgramSize], char (&rest)[kRestSize]);

// What findEntry finds, without telling anyone: for a caller that only looks (a row's icon).
// `program` and `rest` are filled for Found only.
enum class EntryLookup : uint8_t { Found, CannotOpen, NoBlock, NoItem, BadQuotes, TooLong };
EntryLookup lookupEntry(MenuFile& menu, const char* blockName, const char* itemText,
                        char (&program)[kProgramSize], char (&rest)[kRestSize]);
// Tells the user what findEntry tells of a lookup that did not find: nothing for Found.
void tellLookup(WindowHandle owner, const MenuFile& menu, EntryLookup lookup, const char* blockName,
                const char* itemText);

}  // namespace zarvo
