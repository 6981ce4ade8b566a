// loadBlock and findEntry over arbitrary menu file bytes, with block and item names drawn
// from the input, checked against a plain model of the format: the same items, the same
// value split, the same message, the list kept on failure, no file left open. A value
// without '"' and '%' is held to the model of the format before quotes and variables; any
// other to the quoting and expansion rules, with a few variables set.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "line_model.h"
#include "menufile/reader.h"
#include "program_list_model.h"
#include "messages.h"
#include "standin/standin.h"
#include "text/text.h"
#include "text/utf8.h"

namespace {

using Lines = std::vector<std::string>;

const char* const kPath = "C:\\ZARVO.INI";

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "reader fuzz: %s\n", what);
    std::abort();
  }
}

// The lines a reader with a 256-byte buffer sees: each must end in CR LF within the 255
// bytes (or units, in a UTF-16 file) read from its start, before any NUL; the first that
// does not ends the file. Each comes in UTF-8, converted as the line model converts it.
Lines modelLines(const std::string& bytes) {
  return zarvo::model::texts(zarvo::model::readerLines(bytes, zarvo::kReadSize, zarvo::kLineChunkSize));
}

// strtok over a std::string: the token at `position` after skipping delimiters, moving
// `position` past the delimiter that ends it. An empty set gives the rest whole.
std::string modelToken(const std::string& text, size_t& position, const std::string& delimiters) {
  size_t start = text.find_first_not_of(delimiters, position);
  if (delimiters.empty()) start = position;
  if (start == std::string::npos || start >= text.size()) {
    position = text.size();
    return {};
  }
  size_t end = delimiters.empty() ? std::string::npos : text.find_first_of(delimiters, start);
  if (end == std::string::npos) {
    position = text.size();
    return text.substr(start);
  }
  position = end + 1;
  return text.substr(start, end - start);
}

std::string message(const char* pattern, const std::string& argument) {
  std::string text = pattern;
  text.replace(text.find("%s"), 2, argument);
  // The reporter's 256-byte result, a cut ending between characters.
  return text.size() <= 255 ? text : text.substr(0, zarvo::utf8::cutEnd(text.data(), 255));
}

// Index of the line after the header, or npos.
size_t afterHeader(const Lines& lines, const std::string& header) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == header) return i + 1;
  return std::string::npos;
}

void checkNoBoxesAndClosed(size_t boxes) {
  check(zarvo::standin::shownBoxes().size() == boxes, "unexpected number of message boxes");
  check(zarvo::standin::openHandles() == 0, "a file was left open");
  check(!zarvo::standin::waitCursorShown(), "the wait cursor was left on");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarvo;
  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const bool missing = (flags & 1) != 0;
  std::string block = (flags & 2) ? std::string(kTopBlock) : in.ConsumeRandomLengthString(300);
  std::string item = in.ConsumeRandomLengthString(300);
  block = block.substr(0, block.find('\0'));
  item = item.substr(0, item.find('\0'));
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  standin::reset();
  for (const auto& v : fuzz::variables()) standin::setEnvironment(v.first, v.second);
  if (!missing) standin::writeFile(kPath, bytes);
  MenuFile menu;
  copyBounded(menu.record.path, kPath);

  const Lines lines = modelLines(bytes);
  const size_t first = missing ? std::string::npos : afterHeader(lines, block);

  // --- loadBlock
  ListHandle list = standin::newList();
  standin::list(list).items = {"old"};
  const std::optional<int16_t> loaded = loadBlock(nullptr, list, menu, block.c_str());
  const standin::ListBox& box = standin::list(list);
  if (first == std::string::npos) {
    check(!loaded.has_value(), "loadBlock succeeded without its header");
    check(box.items == std::vector<std::string>{"old"}, "the list changed on failure");
    checkNoBoxesAndClosed(1);
    const std::string expected = missing ? message(MSG_CANNOT_OPEN, kPath) : message(MSG_NOT_FOUND, block);
    check(standin::shownBoxes().back().text == expected, "wrong loadBlock message");
  } else {
    std::vector<std::string> items;
    for (size_t i = first; i < lines.size() && !lines[i].empty(); ++i) {
      if (lines[i][0] == ';') continue;
      if (lines[i][0] == '[') break;
      size_t position = 0;
      items.push_back(modelToken(lines[i], position, "="));
    }
    check(loaded.has_value(), "loadBlock failed with its header present");
    check(box.items == items, "loadBlock listed other items");
    check(loaded.value_or(-2) == static_cast<int>(items.size()) - 1, "wrong last item index");
    check(box.selection == (items.empty() ? -1 : 0), "wrong selection");
    check(box.redraw, "redrawing left off");
    checkNoBoxesAndClosed(0);
  }

  // --- findEntry
  standin::shownBoxes().clear();
  char program[kProgramSize];
  char rest[kRestSize];
  std::memset(program, 0xcc, sizeof program);
  std::memset(rest, 0xcc, sizeof rest);
  const bool found = findEntry(nullptr, menu, block.c_str(), item.c_str(), program, rest);
  std::string expectedMessage;
  std::string expectedProgram, expectedRest;
  if (missing) {
    expectedMessage = message(MSG_CANNOT_OPEN, kPath);
  } else if (first == std::string::npos) {
    expectedMessage = message(MSG_NOT_FOUND, block);
  } else {
    size_t match = std::string::npos;
    size_t position = 0;
    for (size_t i = first; i < lines.size() && match == std::string::npos; ++i) {
      position = 0;
      if (modelToken(lines[i], position, "=") == item) match = i;
    }
    if (match == std::string::npos) {
      expectedMessage = message(MSG_NOT_FOUND, item);
    } else if (lines[match].find_first_of("\"%", position) == std::string::npos) {
      // A value without '"' and '%' splits exactly as it always has.
      expectedProgram = modelToken(lines[match], position, ", ");
      expectedRest = modelToken(lines[match], position, "");
      expectedRest.erase(0, expectedRest.find_first_not_of(' '));
      if (zarvo::utf8::utf16Units(expectedProgram.c_str()) > kMaxProgramToken) {
        expectedMessage = message(MSG_TOO_LONG, item);
        expectedProgram.clear();
        expectedRest.clear();
      }
    } else {
      std::vector<std::string> token;
      size_t next = 0;
      if (!fuzz::splitQuoted(lines[match].substr(position), token, true, &next)) {
        expectedMessage = message(MSG_BAD_QUOTES, item);
      } else {
        expectedProgram = token.empty() ? std::string() : fuzz::expand(token[0]);
        expectedRest = lines[match].substr(position + next);
        expectedRest.erase(0, expectedRest.find_first_not_of(' '));
        if (zarvo::utf8::utf16Units(expectedProgram.c_str()) > kMaxProgramToken) expectedMessage = message(MSG_TOO_LONG, item);
      }
    }
  }
  if (expectedMessage.empty()) {
    check(found, "findEntry failed");
    check(std::memchr(program, '\0', sizeof program) != nullptr, "program not terminated");
    check(std::memchr(rest, '\0', sizeof rest) != nullptr, "rest not terminated");
    check(expectedProgram == program, "wrong program");
    check(expectedRest == rest, "wrong rest");
    checkNoBoxesAndClosed(0);
  } else {
    check(!found, "findEntry succeeded");
    checkNoBoxesAndClosed(1);
    check(standin::shownBoxes().back().text == expectedMessage, "wrong findEntry message");
  }
  return 0;
}
