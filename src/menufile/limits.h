// The menu file's format constants and limits, from the buffers that hold its parts.
#pragma once
#include <cstddef>

#include "path/path.h"
#include "text/utf8.h"

namespace zarvo {

constexpr const char* kTopBlock = "[Zarvo]";
constexpr const char* kTopName = "Zarvo";
constexpr const char* kSubmenuMarker = "...";
constexpr char kCommentMark = ';';
constexpr char kHeaderMark = '[';

// Menus nest four levels deep: the top block and three levels of submenus. Opening a
// submenu item on the last level is refused with IDS_TOO_DEEP.
constexpr int kLevels = 4;
// Whether a submenu item listed on `level` (0 for the top block) may open its block on the
// next level; the last level's submenus are refused.
constexpr bool opensBelow(int level) { return level + 1 < kLevels; }

// The reader reads lines with a size of 256: 255 bytes hold a line of 253 characters and
// its CR LF. A longer line ends the reading as if the file ended there.
constexpr int kReadSize = 256;
constexpr size_t kMaxLine = 253;
// A line as the program uses it, in UTF-8: a line stored in a legacy code page or in UTF-16
// takes at most three bytes for each stored byte or unit, so any line that fits the file
// fits this buffer once converted.
constexpr int kLineSize = 3 * static_cast<int>(kMaxLine) + 1;

// What happens past each limit: nothing is ever cut into something that is then opened or
// launched.
constexpr size_t kMaxDisplayText = 33;    // "Zarvo " + text fits the 39-character title; a
                                          // longer text shows cut in the title only
constexpr size_t kMaxSelectionText = 40;  // the item being opened; longer: refused, IDS_NOT_FOUND
constexpr size_t kMaxBlockName = 40;      // a level slot, brackets included; longer: refused
// Names and command lines are counted as the system counts a path: in UTF-16 units
// (withinLimit), each unit at most four bytes of UTF-8 in a buffer. The longest a path may
// be on the system (259) is the longest a name may be here; beyond it, nothing is cut.
constexpr size_t kMaxProgramToken = 259;  // a program name, first or later, once expanded and
                                          // without its quotes; longer: IDS_TOO_LONG
constexpr size_t kMaxToken = 259;         // any token of a program list, once expanded; longer:
                                          // IDS_TOO_LONG
constexpr size_t kMaxCommandLine = 261;   // an argument passed as a command line, the quotes
                                          // sent with it counted; longer: IDS_TOO_LONG (a
                                          // directory passes no text)

// The bytes a buffer for `units` UTF-16 units of text takes, its NUL included.
constexpr size_t bufferFor(size_t units) { return units * utf8::kMaxBytesPerChar + 1; }

// Whether `text` is within a limit of `units`, counted as the system counts a path.
inline bool withinLimit(const char* text, size_t units) {
  return text != nullptr && utf8::utf16UnitsAtMost(text, units);
}

// A full path the program works out or is given by the system (a program found, a working
// directory): kMaxPath and kPathSize of path/path.h.
constexpr size_t kMaxConfiguredName = 259;  // "Config File" (a path); longer: refused,
                                            // IDS_NAME_TOO_LONG, and no menu file

// The display, selection and block name limits count characters (code points) of any
// script; their buffers hold four bytes a character.
constexpr size_t kSelectionSize = kMaxSelectionText * utf8::kMaxBytesPerChar + 1;
constexpr size_t kBlockNameSize = kMaxBlockName * utf8::kMaxBytesPerChar + 1;
constexpr size_t kTitleSize = 6 + kMaxDisplayText * utf8::kMaxBytesPerChar + 1;  // "Zarvo " + text

// Whether an item text can be opened, and a bracketed block name looked for.
inline bool selectionFits(std::string_view text) { return utf8::charCount(text) <= kMaxSelectionText; }
inline bool blockNameFits(const char* bracketed) { return utf8::charCount(bracketed) <= kMaxBlockName; }

}  // namespace zarvo
