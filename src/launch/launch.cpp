#include "launch/launch.h"

#include <cstring>

#include "launch/search.h"
#include "menufile/limits.h"
#include "platform/dos.h"
#include "text/format.h"
#include "text/text.h"

namespace zarvo {

namespace {

// A program name of 67 characters, its two quotes and the NUL: no menu file names a
// longer program.
constexpr size_t kQuotedProgramSize = kMaxProgramToken + 3;

}  // namespace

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

bool needsQuotes(const char* name) { return name != nullptr && std::strchr(name, ' ') != nullptr; }

bool quoteForCommandLine(char* buffer, size_t size, const char* name) {
  if (!needsQuotes(name)) return copyWhole(buffer, size, name);
  // The system's parser ends a quoted name at the next quote: a name holding one would
  // be taken for its start.
  if (std::strchr(name, '"') != nullptr || textLength(name) + 2 >= size) {
    if (size > 0) buffer[0] = '\0';
    return false;
  }
  formatTo(buffer, size, "\"%s\"", name);  // fits: checked above
  return true;
}

bool buildArgumentTail(CommandTail& tail, const char* argument) {
  char text[kMaxCommandTailText + 1];
  if (!quoteForCommandLine(text, argument)) {
    tail = CommandTail{};
    return false;
  }
  return buildCommandTail(tail, text);
}

int startProgram(const char* application, const char* program, const CommandTail& tail,
                 uint16_t showCommand) {
  if (program == nullptr) program = "";
  if (!needsQuotes(program)) return loadAndExecute(application, program, tail.bytes, showCommand);
  char name[kQuotedProgramSize];
  if (!quoteForCommandLine(name, program)) return kErrorInvalidName;
  return loadAndExecute(application, name, tail.bytes, showCommand);
}

int launchProgram(const char* program, const CommandTail& tail, uint16_t showCommand) {
  char from[kPathSize];
  char application[kPathSize];
  if (!currentDirectory(currentDrive(), from, sizeof from)) return kErrorPathNotFound;
  switch (findProgram(program, from, from, application, sizeof application)) {
    case Search::Found:
      return startProgram(application, program, tail, showCommand);
    case Search::Folder:
      return kErrorAccessDenied;
    case Search::NotFound:
      break;
  }
  return kErrorFileNotFound;
}

}  // namespace zarvo
