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

// Starts `program` (found by the system's search rules) with `tail` and `showCommand` for
// its first window, inheriting the environment and current directory. 0, or the system's
// error code; callers ignore it.
int launchProgram(const char* program, const CommandTail& tail, uint16_t showCommand);

}  // namespace zarvo
