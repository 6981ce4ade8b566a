/*
 * Turns a name and an argument into the command line a program is started with. Quoting comes
 * before the length check: buildArgumentTail quotes first and hands the result to
 * buildCommandTail, so the limit counts the quotes too. startProgram quotes the program's name by
 * the same rules and passes it on beside a tail built earlier, while launchProgram finds the full
 * path and then goes through startProgram.
 */
#include "launch/launch.h"

#include <cstring>

#include "launch/search.h"
#include "menufile/limits.h"
#include "platform/dos.h"
#include "text/format.h"
#include "text/text.h"

namespace zarvo {

namespace {

// A program name or a batch file's full path, its two quotes and the NUL.
constexpr size_t kQuotedProgramSize = bufferFor(kMaxPath + 2);

}  // namespace

bool buildCommandTail(CommandTail& tail, const char* text) {
  tail = CommandTail{};
  if (!withinLimit(text, kMaxCommandTailText)) return false;
  return copyWhole(tail.text, text);
}

bool needsQuotes(const char* name, CommandReader reader) {
  if (name == nullptr) return false;
  return std::strpbrk(name, reader == CommandReader::Interpreter ? " \t&|<>^(),;=" : " ") != nullptr;
}

bool interpreterExpands(const char* text) { return text != nullptr && std::strpbrk(text, "%!\"") != nullptr; }

bool quoteForCommandLine(char* buffer, size_t size, const char* name, CommandReader reader) {
  // A null name leaves here too, since needsQuotes answers false for it; the code below may read
  // `name`.
  if (!needsQuotes(name, reader)) return copyWhole(buffer, size, name);
  // The system's parser ends a quoted name at the next quote: a name holding one would
  // be taken for its start.
  if (std::strchr(name, '"') != nullptr || textLength(name) + 2 >= size) {
    if (size > 0) buffer[0] = '\0';
    return false;
  }
  // Fits: checked above.
  const size_t length = textLength(name);
  // A name of 5 characters fills 8: quotes at 0 and 6, the NUL at 7. So 8 is the smallest size
  // that gets here.
  buffer[0] = '"';
  std::memcpy(buffer + 1, name, length);
  buffer[length + 1] = '"';
  buffer[length + 2] = '\0';
  return true;
}

bool buildArgumentTail(CommandTail& tail, const char* argument, CommandReader reader) {
  char text[kCommandTailSize];
  if (!quoteForCommandLine(text, argument, reader)) {
    tail = CommandTail{};
    return false;
  }
  return buildCommandTail(tail, text);
}

int startProgram(const char* application, const char* program, const CommandTail& tail,
                 uint16_t showCommand, CommandReader reader) {
  if (program == nullptr) program = "";
  if (!needsQuotes(program, reader)) return loadAndExecute(application, program, tail.text, showCommand);
  char name[kQuotedProgramSize];
  if (!quoteForCommandLine(name, program, reader)) return kErrorInvalidName;
  return loadAndExecute(application, name, tail.text, showCommand);
}

int launchProgram(const char* program, const char* from, const CommandTail& tail,
                  uint16_t showCommand) {
  char found[kPathSize];
  switch (findProgram(program, from, from, found, sizeof found)) {
    case Search::Found:
      // No reader is passed, so the name is quoted by a program's rules, for a space only.
      return startProgram(found, program, tail, showCommand);
    case Search::Folder:
      return kErrorAccessDenied;
    case Search::NotFound:
      break;
  }
  return kErrorFileNotFound;
}

}  // namespace zarvo
