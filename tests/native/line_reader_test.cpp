// The buffered line reader against the one-line-at-a-time model: the same lines for any
// bytes, whatever the chunk size, wherever a line falls against a chunk's edge.
#include "menufile/line_reader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "line_model.h"
#include "menufile/reader.h"
#include "platform/files.h"
#include "standin/standin.h"

namespace zarvo {
namespace {

using Texts = std::vector<std::string>;

const char* const kPath = "C:\\L.TXT";

int openBytes(const std::string& bytes) {
  standin::reset();
  standin::writeFile(kPath, bytes);
  FileRecord record;
  return openFile(kPath, record, kOfRead);
}

// Every line next() gives until -1, which must then stay.
Texts readAll(LineReader& reader, int size) {
  Texts out;
  std::vector<char> buffer(static_cast<size_t>(std::max(size, 1)) + 1, '\xcc');
  int length;
  while ((length = reader.next(buffer.data(), size)) >= 0) {
    EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0');
    EXPECT_EQ(buffer.back(), '\xcc') << "wrote past size";
    out.emplace_back(buffer.data(), static_cast<size_t>(length));
  }
  EXPECT_EQ(reader.next(buffer.data(), size), -1) << "a line after the end";
  return out;
}

// readLine's lines up to its first -1.
Texts readLineAll(int file, int size) {
  Texts out;
  std::vector<char> buffer(static_cast<size_t>(std::max(size, 1)));
  int length;
  while ((length = readLine(file, buffer.data(), size)) >= 0)
    out.emplace_back(buffer.data(), static_cast<size_t>(length));
  return out;
}

std::string line(size_t length, char fill = 'x') { return std::string(length, fill) + "\r\n"; }

// Files that put every kind of line end, and lines of every length that matters, at many
// offsets; each chunk size in the tests below cuts them at different places.
std::vector<std::pair<const char*, std::string>> patterns() {
  std::string lengths;
  for (size_t n : {0, 1, 2, 15, 16, 17, 61, 62, 63, 64, 65, 125, 126, 127, 128, 200, 252, 253, 0, 5})
    lengths += line(n, static_cast<char>('a' + n % 26));
  std::string menu;
  for (int i = 0; i < 60; ++i)
    menu +=
        "[Block " + std::to_string(i) + "]\r\nItem " + std::to_string(i) + "=prog.exe, c:\\data\r\n\r\n";
  std::string longer = line(40) + line(253) + line(254) + line(3);
  std::string ends =
      "a\rb\nc\r\n"
      "\r\r\n"
      "\n\r\n"
      "x\r\r\r\n"
      "\n\n\r\n" +
      line(30) + "tail\r";
  std::string nul = line(100) + std::string("ab\0c\r\n", 6) + line(5);
  std::string nulAfter = line(100) + std::string("\0", 1) + line(5);
  std::string unterminated = line(70) + line(70) + std::string(90, 'z');
  std::string loneEnds = line(3) +
                         "a\n[Block 7]\r\n"
                         "b\r[Block 7]\r\n"
                         "[Block 7]\n\r\n" +
                         line(4);
  // Enough lines after each to let the reader check them in stretches rather than one by one.
  std::string tail;
  for (int i = 0; i < 12; ++i) tail += line(30, 't');
  for (std::string* bytes : {&ends, &nul, &nulAfter, &loneEnds, &longer}) *bytes += tail;
  return {{"lengths", lengths},
          {"menu", menu},
          {"long lines", longer},
          {"odd ends", ends},
          {"NUL in a line", nul},
          {"NUL starting a line", nulAfter},
          {"no last CR LF", unterminated},
          {"lone ends before a header", loneEnds},
          {"empty", ""}};
}

TEST(FindLineEnd, FirstCrLfWithinCount) {
  struct Row {
    std::string bytes;
    int count;
    int expected;
  };
  const std::string far = std::string(40, 'x') + "\r\n";
  const Row rows[] = {
      {"\r\n", 2, 0},
      {"\r\n", 1, -1},
      {"", 0, -1},
      {"x\r", 2, -1},
      {"\n\r\n", 3, 1},
      {"\r\r\n", 3, 1},
      {"a\nb\rc\r\n", 7, 5},
      {far, 42, 40},
      {far, 41, -1},
      {far + far, 84, 40},
      {std::string(15, 'x') + "\r\n", 17, 15},
      {std::string(16, 'x') + "\r\n", 18, 16},
      {std::string(31, 'x') + "\r\n", 33, 31},
      {std::string(16, 'x') + "\r\n", 17, -1},
  };
  for (const Row& row : rows)
    EXPECT_EQ(findLineEnd(row.bytes.data(), row.count), row.expected)
        << '"' << row.bytes << "\" " << row.count;
}

TEST(LineReader, GivesTheModelsLinesForEveryChunkSize) {
  for (const auto& [name, bytes] : patterns()) {
    for (int capacity : {1, 2, 3, 17, 64, 65, 129, 130, 254, 255, 256, 257, 300, 511, 1000}) {
      for (int size : {0, 2, 3, 4, 6, 40, 130, 256}) {
        SCOPED_TRACE(std::string(name) + ", chunk " + std::to_string(capacity) + ", size " +
                     std::to_string(size));
        int file = openBytes(bytes);
        std::vector<char> chunk(static_cast<size_t>(capacity));
        LineReader reader(file, chunk.data(), capacity);
        EXPECT_EQ(readAll(reader, size),
                  model::texts(model::lines(bytes, std::min(size, capacity + 1))));
        closeFile(file);
      }
    }
    for (int size : {3, 6, 256}) {
      int file = openBytes(bytes);
      EXPECT_EQ(readLineAll(file, size), model::texts(model::lines(bytes, size)))
          << name << " readLine " << size;
      closeFile(file);
    }
  }
}

// Filler lines of 40 characters, the last one longer, making exactly `total` bytes.
std::string filler(size_t total) {
  std::string out;
  while (total - out.size() >= 84) out += line(40);
  return out + line(total - out.size() - 2);
}

TEST(LineReader, LinesAtTheEdgeOfTheRealChunk) {
  const size_t edge = kLineChunkSize;
  const struct {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"one chunk exactly", filler(edge)},
      {"three chunks exactly", filler(edge) + filler(edge) + filler(edge)},
      {"CR last in the chunk, LF first in the next",
       filler(edge - 20) + std::string(19, 'c') + "\r\n" + line(8)},
      {"253 characters across the edge", filler(edge - 100) + line(253) + line(1)},
      {"254 characters across the edge", filler(edge - 100) + line(254) + line(1)},
      {"NUL first in the next chunk",
       filler(edge - 10) + "abcdefghij" + std::string("\0z\r\n", 4) + line(1)},
      {"file ends at the edge without CR LF", filler(edge - 50) + std::string(50, 'e')},
  };
  for (const auto& row : rows) {
    int file = openBytes(row.bytes);
    LineReader reader(file);
    const std::vector<model::Line> expected = model::lines(row.bytes, kReadSize);
    EXPECT_EQ(readAll(reader, kReadSize), model::texts(expected)) << row.name;
    closeFile(file);

    // Passing to the last line (and to the line after the edge) finds what the model finds.
    for (size_t k : {expected.size() - 1, expected.size() / 2}) {
      if (expected.empty()) break;
      file = openBytes(row.bytes);
      LineReader skipper(file);
      const std::string& text = expected[k].text;
      size_t first = 0;
      while (expected[first].text != text) ++first;
      ASSERT_TRUE(skipper.skipTo(text.data(), static_cast<int>(text.size()), kReadSize)) << row.name;
      Texts rest;
      for (size_t i = first + 1; i < expected.size(); ++i) rest.push_back(expected[i].text);
      EXPECT_EQ(readAll(skipper, kReadSize), rest) << row.name << " after " << k;
      closeFile(file);
    }
  }
}

TEST(LineReader, SkipToStopsWhereTheModelFindsTheText) {
  const std::string texts[] = {"[Block 7]",
                               "[Block 59]",
                               "[Block 60]",
                               "Item 3=prog.exe, c:\\data",
                               "",
                               "x",
                               std::string(62, 'x'),
                               std::string(125, 'x'),
                               std::string(253, 'x'),
                               std::string(254, 'x'),
                               "ab",
                               "tail",
                               "\r",
                               "a\rb\nc"};
  for (const auto& [name, bytes] : patterns()) {
    // Also every piece between CR LFs, NULs and all: those past a refused line must not be
    // found.
    std::set<std::string> wanted(std::begin(texts), std::end(texts));
    for (size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
      wanted.insert(bytes.substr(at, end - at));
    for (int capacity : {3, 64, 65, 129, 200, 255, 256, 257, 1000, kLineChunkSize}) {
      for (int size : {3, 20, 130, 256}) {
        const std::vector<model::Line> lines = model::lines(bytes, std::min(size, capacity + 1));
        for (const std::string& text : wanted) {
          SCOPED_TRACE(std::string(name) + ", chunk " + std::to_string(capacity) + ", size " +
                       std::to_string(size) + ", text \"" + text.substr(0, 20) + "\"");
          size_t first = 0;
          while (first < lines.size() && lines[first].text != text) ++first;
          Texts rest;
          for (size_t i = first + 1; i < lines.size(); ++i) rest.push_back(lines[i].text);

          int file = openBytes(bytes);
          std::vector<char> chunk(static_cast<size_t>(capacity));
          LineReader reader(file, chunk.data(), capacity);
          EXPECT_EQ(reader.skipTo(text.data(), static_cast<int>(text.size()), size),
                    first < lines.size());
          EXPECT_EQ(readAll(reader, size), rest);
          closeFile(file);
        }
      }
    }
  }
}

TEST(LineReader, AReadErrorEndsTheLinesWhereReadLineWouldHaveFailed) {
  std::string bytes;
  for (int i = 0; i < 40; ++i) bytes += line(40, static_cast<char>('a' + i % 26));
  // A bad spot at 600: readLine's read of a line fails once its 255 bytes reach past it.
  for (long badFrom : {0L, 1L, 254L, 255L, 600L, 1000L}) {
    for (int capacity : {255, 256, 600, 601, 2000, kLineChunkSize}) {
      SCOPED_TRACE("bad from " + std::to_string(badFrom) + ", chunk " + std::to_string(capacity));
      const std::vector<model::Line> lines = model::lines(bytes, kReadSize, badFrom);
      std::vector<char> chunk(static_cast<size_t>(capacity));

      int file = openBytes(bytes);
      standin::failReadsPast(kPath, badFrom);
      LineReader reader(file, chunk.data(), capacity);
      EXPECT_EQ(readAll(reader, kReadSize), model::texts(lines));
      closeFile(file);

      file = openBytes(bytes);
      standin::failReadsPast(kPath, badFrom);
      EXPECT_EQ(readLineAll(file, kReadSize), model::texts(lines)) << "readLine";
      closeFile(file);

      // Passing to a line before the bad spot, and to one after it.
      for (const std::string& text : {line(40, 'c').substr(0, 40), line(40, 'u').substr(0, 40)}) {
        size_t first = 0;
        while (first < lines.size() && lines[first].text != text) ++first;
        file = openBytes(bytes);
        standin::failReadsPast(kPath, badFrom);
        LineReader skipper(file, chunk.data(), capacity);
        EXPECT_EQ(skipper.skipTo(text.data(), static_cast<int>(text.size()), kReadSize),
                  first < lines.size())
            << text[0];
        Texts rest;
        for (size_t i = first + 1; i < lines.size(); ++i) rest.push_back(lines[i].text);
        EXPECT_EQ(readAll(skipper, kReadSize), rest) << text[0];
        closeFile(file);
      }
    }
  }
}

}  // namespace
}  // namespace zarvo
