// The buffered line reader over arbitrary bytes, with a chunk size, a line size, a text to
// pass to, a legacy code page and a bad spot drawn from the input, checked against the
// one-line-at-a-time model (converted to UTF-8 as the reader converts) and readLine against
// the model of bytes: the same lines, the same stop, nothing written past a buffer.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "line_model.h"
#include "read_line.h"
#include "menufile/line_reader.h"
#include "menufile/reader.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "standin/standin.h"

namespace {

using Texts = std::vector<std::string>;

const char* const kPath = "C:\\L.TXT";

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "lines fuzz: %s\n", what);
    std::abort();
  }
}

int open(long badFrom) {
  zarvo::standin::failReadsPast(kPath, badFrom);
  zarvo::FileRecord record;
  int file = zarvo::openFile(kPath, record, zarvo::kOfRead);
  check(file != zarvo::kFileError, "the file does not open");
  return file;
}

// next() until -1, which must then stay; each line in a buffer of exactly three bytes for
// each of `size`, which any converted line fits.
Texts readAll(zarvo::LineReader& reader, int size) {
  Texts out;
  const int capacity = 3 * (size > 0 ? size : 1);
  std::vector<char> buffer(static_cast<size_t>(capacity) + 1, '\xcc');
  int length;
  while ((length = reader.next(buffer.data(), capacity, size)) >= 0) {
    check(length <= 3 * (size - 3), "a line longer than the size allows");
    check(buffer[static_cast<size_t>(length)] == '\0', "a line not terminated");
    check(buffer.back() == '\xcc', "a line written past its buffer");
    out.emplace_back(buffer.data(), static_cast<size_t>(length));
  }
  check(reader.next(buffer.data(), capacity, size) == -1, "a line after the end");
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarvo;
  FuzzedDataProvider in(data, size);
  const int capacity = in.ConsumeIntegralInRange<int>(1, 1100);
  const int lineSize = in.ConsumeIntegralInRange<int>(0, 300);
  const bool damaged = in.ConsumeBool();
  const int codePages[] = {1252, 932, kUtf8CodePage};
  const int codePage = codePages[in.ConsumeIntegralInRange<int>(0, 2)];
  const int badAt = in.ConsumeIntegral<uint8_t>();
  std::string text = in.ConsumeRandomLengthString(300);
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  // A bad spot somewhere in the file (or just past it), where reads stop working.
  const long badFrom = damaged ? static_cast<long>(bytes.size() * static_cast<size_t>(badAt) / 255) : -1;

  standin::reset();
  standin::writeFile(kPath, bytes);
  standin::setLegacyCodePage(codePage);
  std::vector<char> chunk(static_cast<size_t>(capacity));

  // Every line, in a chunk of the drawn size and in the reader's own.
  const std::vector<model::Line> lines =
      model::readerLines(bytes, std::min(lineSize, capacity + 1), capacity, badFrom, codePage);
  int file = open(badFrom);
  LineReader reader(file, chunk.data(), capacity);
  check(readAll(reader, lineSize) == model::texts(lines), "next() differs from the model");
  closeFile(file);

  file = open(badFrom);
  LineReader own(file);
  check(readAll(own, lineSize) ==
            model::texts(model::readerLines(bytes, std::min(lineSize, kLineChunkSize + 1), kLineChunkSize,
                                            badFrom, codePage)),
        "the full-size reader differs from the model");
  closeFile(file);

  // nextStored() gives each line as stored (converted already in a UTF-16 file), with the
  // ASCII start it has converted; convertLast(), asked for the lines the text's bits pick,
  // gives it as next() does.
  const auto asciiStart = [](const std::string& line) {
    size_t n = 0;
    while (n < line.size() && static_cast<unsigned char>(line[n]) < 0x80) ++n;
    return line.substr(0, n);
  };
  const bool units = bytes.size() >= 2 && ((static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE) ||
                                          (static_cast<uint8_t>(bytes[0]) == 0xFE && static_cast<uint8_t>(bytes[1]) == 0xFF));
  file = open(badFrom);
  LineReader stored(file, chunk.data(), capacity);
  {
    const int room = 3 * (lineSize > 0 ? lineSize : 1);
    std::vector<char> buffer(static_cast<size_t>(room) + 1, '\xcc');
    size_t i = 0;
    for (int length; (length = stored.nextStored(buffer.data(), room, lineSize)) >= 0; ++i) {
      check(i < lines.size(), "nextStored() gives a line the model does not");
      const std::string given(buffer.data(), static_cast<size_t>(length));
      const size_t from = lines[i].start;
      const std::string asStored = units ? lines[i].text : bytes.substr(from, bytes.find("\r\n", from) - from);
      check(given == asStored, "nextStored() gives a line otherwise than as stored");
      check(asciiStart(given) == asciiStart(lines[i].text), "converting a line changes its ASCII start");
      check(buffer.back() == '\xcc', "a line written past its buffer");
      if (text.empty() || (static_cast<unsigned char>(text[i % text.size()]) & 1) != 0) {
        const int converted = stored.convertLast(buffer.data(), room);
        check(converted >= 0 && std::string(buffer.data(), static_cast<size_t>(converted)) == lines[i].text,
              "convertLast() gives a line otherwise than next()");
      }
    }
    check(i == lines.size(), "nextStored() stops before the model");
    check(stored.nextStored(buffer.data(), room, lineSize) == -1, "a line after the end");
  }
  closeFile(file);

  // readLine gives the bytes as stored.
  const std::vector<model::Line> whole = model::lines(bytes, lineSize, badFrom);

  // readLine, the plain reader, up to its first -1.
  file = open(badFrom);
  Texts plain;
  std::vector<char> buffer(static_cast<size_t>(lineSize > 0 ? lineSize : 1));
  for (int length; (length = readLine(file, buffer.data(), lineSize)) >= 0;)
    plain.emplace_back(buffer.data(), static_cast<size_t>(length));
  check(plain == model::texts(whole), "readLine differs from the model");
  closeFile(file);

  // Passing to the text, or to one of the file's lines when the input names one.
  if (!text.empty() && !lines.empty() && static_cast<uint8_t>(text[0]) < 0x20)
    text = lines[static_cast<uint8_t>(text[0]) % lines.size()].text;
  size_t first = 0;
  while (first < lines.size() && lines[first].text != text) ++first;
  file = open(badFrom);
  LineReader skipper(file, chunk.data(), capacity);
  const bool found = skipper.skipTo(text.data(), static_cast<int>(text.size()), lineSize);
  check(found == (first < lines.size()), "skipTo found what the model does not, or missed it");
  Texts rest;
  for (size_t i = first + 1; i < lines.size(); ++i) rest.push_back(lines[i].text);
  check(readAll(skipper, lineSize) == rest, "the lines after skipTo differ from the model");
  closeFile(file);
  return 0;
}
