// The launch primitive: the program's only way of starting another program.
#pragma once
#include <cstddef>
#include <cstdint>

#include "menufile/limits.h"

namespace zarvo {

// A command tail: the text sent after the program's name. The system's tail of old began
// with a count byte, so it could not hold more than 255 characters; this one is a text of
// its own, bounded by the command line limit (an argument of 259 and its quotes).
constexpr size_t kMaxCommandTailText = kMaxCommandLine;
constexpr size_t kCommandTailSize = bufferFor(kMaxCommandTailText);

struct CommandTail {
  CommandTail() { text[0] = '\0'; }  // the rest of the buffer is never read
  char text[kCommandTailSize];
};

// Builds the tail for `text`. false (and an empty tail) when the text is over the command
// line limit: a command line is never cut.
bool buildCommandTail(CommandTail& tail, const char* text);

// Who reads a command line: the program started, with the system's rules for names and
// quotes; or, for a batch file (platform/executable.h's isCommandFileName), the command
// interpreter, which also takes & | < > ^ ( ) for commands of its own, splits names at
// , ; = and tabs, and expands % and ! even between quotes.
enum class CommandReader : uint8_t { Program, Interpreter };

// Whether `name` must be quoted in a command line that `reader` reads: for a program it
// holds a space, so it would be taken for several names; for the interpreter it also
// holds any of & | < > ^ ( ) , ; = or a tab. Nothing else is quoted, so a name without
// these is sent exactly as before.
bool needsQuotes(const char* name, CommandReader reader = CommandReader::Program);

// Whether the interpreter would read `text` other than as written, quoted or not: it
// holds a %, a ! or a '"'. Such a text cannot be given to a batch file whole.
bool interpreterExpands(const char* text);

// `name` as it is sent in a command line that `reader` reads, into `buffer`: quoted when
// needsQuotes says so. false (and "") when that does not fit, or when such a name holds a
// '"' itself, which no quoting can send whole.
[[nodiscard]] bool quoteForCommandLine(char* buffer, size_t size, const char* name,
                                       CommandReader reader = CommandReader::Program);

template <size_t N>
[[nodiscard]] bool quoteForCommandLine(char (&buffer)[N], const char* name,
                                       CommandReader reader = CommandReader::Program) {
  return quoteForCommandLine(buffer, N, name, reader);
}

// The tail for an argument passed as a program's command line: quoted as `reader` needs
// it, so that the program takes it for one name. false (and an empty tail) when it is
// over the command line limit with its quotes, or cannot be quoted.
bool buildArgumentTail(CommandTail& tail, const char* argument,
                       CommandReader reader = CommandReader::Program);

// Starts the program at `application` (a full path: what starts is exactly that file; null
// for the system's own search),
// its command line beginning with `program` as the menu names it, then `tail`'s text, and
// `showCommand` for its first window; the environment and the current directory are
// inherited. The name is quoted as `reader` needs it, so that it is read as one; such a
// name that cannot be sent whole (it holds a '"', or is too long) starts nothing (the
// system's ERROR_INVALID_NAME, 123). 0, or the system's error code.
int startProgram(const char* application, const char* program, const CommandTail& tail,
                 uint16_t showCommand, CommandReader reader = CommandReader::Program);

// startProgram for `program` found as the programs of items are (launch/search.h's
// findProgram, from the full directory `from`: where the system keeps its own programs
// first), started by the full path found; the Edit command's Notepad. Never the system's
// own search, which looks in Zarvo's folder and the current one first. 0, the system's
// error code, or ERROR_FILE_NOT_FOUND (ERROR_ACCESS_DENIED for a folder) when the search
// finds nothing to start.
int launchProgram(const char* program, const char* from, const CommandTail& tail,
                  uint16_t showCommand);

}  // namespace zarvo
