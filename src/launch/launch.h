// The launch primitive: the program's only way of starting another program.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zarvo {

// A command tail: a count byte, the text, a carriage return. 82 bytes hold 79 characters
// and leave one byte to spare, as the system's tail buffer does.
constexpr size_t kCommandTailSize = 82;
constexpr size_t kMaxCommandTailText = 79;

struct CommandTail {
  uint8_t bytes[kCommandTailSize] = {0, '\r'};
};

// Builds the tail for `text`. false (and an empty tail) when the text is over 79 characters:
// a command line is never cut.
bool buildCommandTail(CommandTail& tail, const char* text);

// Whether `name` must be quoted in the command line the system parses: it holds a space,
// so it would be taken for several names. Nothing else is quoted, so a name without a
// space is sent exactly as before.
bool needsQuotes(const char* name);

// `name` as it is sent in a command line, into `buffer`: quoted when it holds a space.
// false (and "") when that does not fit, or when such a name holds a '"' itself, which no
// quoting can send whole.
[[nodiscard]] bool quoteForCommandLine(char* buffer, size_t size, const char* name);

template <size_t N>
[[nodiscard]] bool quoteForCommandLine(char (&buffer)[N], const char* name) {
  return quoteForCommandLine(buffer, N, name);
}

// The tail for an argument passed as a program's command line: quoted when it holds a
// space, so that the program takes it for one name. false (and an empty tail) when it is
// over 79 characters with its quotes, or cannot be quoted.
bool buildArgumentTail(CommandTail& tail, const char* argument);

// Starts the program at `application` (a full path: what starts is exactly that file),
// its command line beginning with `program` as the menu names it, then `tail`'s text, and
// `showCommand` for its first window; the environment and the current directory are
// inherited. A program name with a space is sent quoted, so that the program reads its own
// name as one; such a name that cannot be sent whole (it holds a '"', or is over 67
// characters) starts nothing (the system's ERROR_INVALID_NAME, 123). 0, or the system's
// error code.
int startProgram(const char* application, const char* program, const CommandTail& tail,
                 uint16_t showCommand);

// startProgram for `program` found by the launcher's search (launch/search.h) from the
// current directory: the system's "file not found" (2) when nothing of that name is, and
// "access denied" (5) when a folder is. Callers ignore the result.
int launchProgram(const char* program, const CommandTail& tail, uint16_t showCommand);

}  // namespace zarvo
