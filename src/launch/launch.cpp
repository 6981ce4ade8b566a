#include "launch/launch.h"

#include "platform/dos.h"
#include "text/format.h"
#include "text/text.h"

namespace zarvo {

bool buildCommandTail(CommandTail& tail, const char* text) {
  tail = CommandTail{};
  if (!fitsCapacity(text, kMaxCommandTailText)) return false;
  // " %s\r" puts the text after one byte that then receives its length: 79 characters,
  // the count and the CR take 81 of the 82 bytes.
  char* bytes = reinterpret_cast<char*>(tail.bytes);
  int written = formatTo(bytes, sizeof tail.bytes, " %s\r", text);
  tail.bytes[0] = static_cast<uint8_t>(written - 2);
  return true;
}

int launchProgram(const char* program, const CommandTail& tail, uint16_t showCommand) {
  return loadAndExecute(program != nullptr ? program : "", tail.bytes, showCommand);
}

}  // namespace zarvo
