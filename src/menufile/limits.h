// The menu file's format constants and limits, from the buffers that hold its parts.
#pragma once
#include <cstddef>

namespace zarvo {

constexpr const char* kTopBlock = "[Zarvo]";
constexpr const char* kTopName = "Zarvo";
constexpr const char* kSubmenuMarker = "...";
constexpr char kCommentMark = ';';
constexpr char kHeaderMark = '[';

// The reader reads lines with a size of 256: 255 bytes hold a line of 253 characters and
// its CR LF. A longer line ends the reading as if the file ended there.
constexpr int kReadSize = 256;
constexpr size_t kMaxLine = 253;

constexpr size_t kMaxDisplayText = 33;    // "Zarvo " + text fits the 39-character title
constexpr size_t kMaxSelectionText = 40;  // the text of the item being opened
constexpr size_t kMaxBlockName = 40;      // a level slot, brackets included
constexpr size_t kMaxProgramToken = 67;   // a program name, first or later
constexpr size_t kMaxToken = 127;         // any token of a program list
constexpr size_t kMaxCommandLine = 79;    // an argument passed as a command line
constexpr size_t kMaxConfiguredName = 127;  // "Config File"

}  // namespace zarvo
