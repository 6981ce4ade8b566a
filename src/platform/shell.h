// Opening a file, a folder, a shortcut or an address as the system opens it (by the program
// set for its kind), and asking which program that is.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zarvo {

// How a thing is opened: as a double-click opens it, or elevated (run as administrator).
enum class ShellVerb : uint8_t { Open, RunAs };

// The system's answers that the program tells apart, beside those of platform/dos.h.
constexpr int kErrorNoAssociation = 1155;  // no program is set for the kind of file
constexpr int kErrorCancelled = 1223;      // the user said no (an elevation prompt)

// Opens `file` (a full path, or an address as written) with `verb`; `parameters` are sent
// to a program opened elevated ("" or null: none), `directory` is the working directory
// (null: the current one) and `showCommand` the show command for its first window. No box
// of the system's own is shown. 0 when the system took the request (a shortcut may start
// something that gives no process back: that counts as started), otherwise the error code.
int shellOpen(const char* file, const char* parameters, const char* directory, uint16_t showCommand,
              ShellVerb verb);

// The full path of the program set to open `file` (a full path or an address) with
// `verb`, into `program`; false (and "") when the system has none set for its kind, or it
// does not fit `size` bytes.
bool associatedProgram(const char* file, ShellVerb verb, char* program, size_t size);

// The system's own text for the error `code` in one line, without its final full stop, cut
// to size - 1 bytes between characters; "" when it has none.
void systemErrorText(int code, char* buffer, size_t size);

}  // namespace zarvo
