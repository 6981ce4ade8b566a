// The buffered line reader against the one-line-at-a-time model: the same lines for any
// bytes, whatever the chunk size, wherever a line falls against a chunk's edge.
#include "menufile/line_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "line_model.h"
#include "read_line.h"
#include "menufile/limits.h"
#include "menufile/reader.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "standin/standin.h"

namespace zarvo {
namespace {

using Texts = std::vector<std::string>;

// Both the helper that writes the file and the calls that make its reads fail must name the same
// path.
const char* const kPath = "C:\\L.TXT";

// Resets the simulated system first, so a test sets its bad spot after this call, not before. The
// caller closes the returned handle.
int openBytes(const std::string& bytes) {
  standin::reset();
  standin::writeFile(kPath, bytes);
  FileRecord record;
  return openFile(kPath, record, kOfRead);
}

// Every line next() gives until -1, which must then stay.
Texts readAll(LineReader& reader, int size) {
  Texts out;
  // One byte longer than the size passed on, and at least 2 bytes long; the extra last byte is a
  // guard that must keep its 0xcc.
  std::vector<char> buffer(static_cast<size_t>(std::max(size, 1)) + 1, '\xcc');
  int length;
  // The second argument is the room in the buffer, the third the limit on the line as stored. They
  // are equal here, and differ where a line grows on conversion.
  while ((length = reader.next(buffer.data(), size, size)) >= 0) {
    EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0');
    EXPECT_EQ(buffer.back(), '\xcc') << "wrote past size";
    out.emplace_back(buffer.data(), static_cast<size_t>(length));
  }
  EXPECT_EQ(reader.next(buffer.data(), size, size), -1) << "a line after the end";
  return out;
}

// readLine's lines up to its first -1.
Texts readLineAll(int file, int size) {
  Texts out;
  std::vector<char> buffer(static_cast<size_t>(std::max(size, 1)));
  int length;
  // A blank line returns 0, so the loop has to run on until the result is negative.
  while ((length = readLine(file, buffer.data(), size)) >= 0)
    out.emplace_back(buffer.data(), static_cast<size_t>(length));
  return out;
}

// The length leaves out the CR LF: line(40) is 42 bytes in the file. The sums in the tests below
// rest on this.
std::string line(size_t length, char fill = 'x') { return std::string(length, fill) + "\r\n"; }

// Files that put every kind of line end, and lines of every length that matters, at many
// offsets; each chunk size in the tests below cuts them at different places.
std::vector<std::pair<const char*, std::string>> patterns() {
  // 253 is the longest line a read size of 256 takes: 253 characters, CR, LF and the NUL. The fill
  // letter follows from the length, so that lines given in the wrong order or cut are told apart.
  std::string lengths;
  for (size_t n : {0, 1, 2, 15, 16, 17, 61, 62, 63, 64, 65, 125, 126, 127, 128, 200, 252, 253, 0, 5})
    lengths += line(n, static_cast<char>('a' + n % 26));
  // The blocks run from 0 to 59, so the search for "[Block 60]" further down has to fail in this
  // file.
  std::string menu;
  for (int i = 0; i < 60; ++i)
    menu +=
        "[Block " + std::to_string(i) + "]\r\nItem " + std::to_string(i) + "=prog.exe, c:\\data\r\n\r\n";
  // With a size of 256 the line of 254 ends the lines, so the short one after it must not be
  // given.
  std::string longer = line(40) + line(253) + line(254) + line(3);
  // Only CR directly followed by LF ends a line. "a\rb\nc\r\n" is a single line of five
  // characters, and "x\r\r\r\n" is an x with two CRs kept behind it.
  std::string ends =
      "a\rb\nc\r\n"
      "\r\r\n"
      "\n\r\n"
      "x\r\r\r\n"
      "\n\n\r\n" +
      line(30) + "tail\r";
  // The length 6 is given because a string made from the bare literal would stop at the NUL. A NUL
  // before the CR LF ends the lines, as if the file stopped there.
  std::string nul = line(100) + std::string("ab\0c\r\n", 6) + line(5);
  std::string nulAfter = line(100) + std::string("\0", 1) + line(5);
  // The 90 bytes at the end have no CR LF and are not a line, so this file gets no tail below.
  std::string unterminated = line(70) + line(70) + std::string(90, 'z');
  // No line here is exactly "[Block 7]": twice a lone LF or CR stands before it inside a longer
  // line, and once a lone LF follows it. A search that took a lone CR or LF for a line end would
  // stop wrongly.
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
  // The result is the offset of the CR, and the LF must lie within count as well: 40 characters
  // and CR LF are found with a count of 42 but not 41. The lengths 15, 16 and 31 put the pair at
  // or across multiples of 16, where a search working in blocks would have to join two of them.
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
    // Small chunks force a refill inside nearly any line; the larger ones lie around 64, 128 and
    // 256, where a line or its CR LF just fits or just does not.
    for (int capacity : {1, 2, 3, 17, 64, 65, 129, 130, 254, 255, 256, 257, 300, 511, 1000}) {
      for (int size : {0, 2, 3, 4, 6, 40, 130, 256}) {
        SCOPED_TRACE(std::string(name) + ", chunk " + std::to_string(capacity) + ", size " +
                     std::to_string(size));
        int file = openBytes(bytes);
        std::vector<char> chunk(static_cast<size_t>(capacity));
        LineReader reader(file, chunk.data(), capacity);
        // A line and its CR LF must fit the chunk, and size also counts the NUL, so the smaller of
        // size and capacity + 1 decides. A chunk of 129 with size 256 has a limit of 130, which is
        // 127 characters at most.
        EXPECT_EQ(readAll(reader, size),
                  model::texts(model::lines(bytes, std::min(size, capacity + 1))));
        closeFile(file);
      }
    }
    // readLine has no chunk, so its limit is the size alone. Holding it to the same model keeps
    // the two readers comparable.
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
  // The rest is 42 to 83 bytes once the loop has run, less its own CR LF. For a total of 100 the
  // loop adds one line of 42 and this one gets 56 characters, 58 bytes with its end. A total below
  // 2 would wrap the unsigned subtraction.
  return out + line(total - out.size() - 2);
}

TEST(LineReader, LinesAtTheEdgeOfTheRealChunk) {
  const size_t edge = kLineChunkSize;
  // The sums place one byte exactly. In the CR row edge - 20 and 19 characters make edge - 1, so
  // the CR is the chunk's last byte. In the NUL row edge - 10 and ten letters fill the chunk, so
  // the NUL opens the next.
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
      // With no lines, size() - 1 has wrapped to a huge k by now; leaving here keeps it from being
      // used as an index.
      if (expected.empty()) break;
      // The reader above has used up the handle, so the search starts on a newly opened file.
      file = openBytes(row.bytes);
      LineReader skipper(file);
      const std::string& text = expected[k].text;
      // skipTo stops at the first line with this text, and the filler lines are mostly alike, so
      // the rest is counted from the first equal line and not from k.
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
  // Besides lines that exist, these are near misses: a block past the last, the piece "ab" before
  // a NUL, a text with a lone CR and LF in it, and 254 characters, one more than a line may have.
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
    // Splits the raw bytes without regard to limits or NULs, so the set also holds texts the model
    // never gives as lines. Stepping by 2 passes the CR LF.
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
          // If the text is not there, first equals lines.size() and the rest stays empty: a failed
          // search must have used up the file. After a hit, reading goes on behind the line found.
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
    // 255 is the smallest chunk that holds a full line with its CR LF, so the capacity never
    // lowers the limit here and the model is asked with kReadSize alone.
    for (int capacity : {255, 256, 600, 601, 2000, kLineChunkSize}) {
      SCOPED_TRACE("bad from " + std::to_string(badFrom) + ", chunk " + std::to_string(capacity));
      const std::vector<model::Line> lines = model::lines(bytes, kReadSize, badFrom);
      std::vector<char> chunk(static_cast<size_t>(capacity));

      int file = openBytes(bytes);
      // Has to follow openBytes(), which resets the system. The reader is made after it, so its
      // very first read can already fail.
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

// UTF-16 bytes of `text` after the mark of that order.
std::string utf16(const std::u16string& text, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    // The braces build a string of two given characters, so a zero byte is kept: 'A' in
    // little-endian order is 41 00. A surrogate pair goes out as its two units, one after the
    // other.
    out += little ? std::string{low, high} : std::string{high, low};
  }
  return out;
}

// Every line in a buffer of kLineSize, with whether it was read in the legacy code page.
std::vector<std::pair<std::string, bool>> readConverted(const std::string& bytes) {
  std::vector<std::pair<std::string, bool>> out;
  int file = openBytes(bytes);
  LineReader reader(file);
  char buffer[kLineSize];
  for (int length; (length = reader.next(buffer, kReadSize)) >= 0;) {
    // A line that is given holds no NUL, so callers may treat the buffer as a C string.
    EXPECT_EQ(static_cast<size_t>(length), std::strlen(buffer));
    out.emplace_back(buffer, reader.lastLineLegacy());
  }
  closeFile(file);
  return out;
}

TEST(LineReader, ReadsEachLineAsUtf8) {
  // A line that is valid UTF-8 is given as it stands. One invalid sequence makes the whole line
  // read in the system's code page: the overlong C0 AF is no UTF-8, so under 1252 its two bytes
  // become two characters of two bytes each.
  struct Row {
    const char* name;
    int codePage;
    std::string stored;
    std::string text;
    bool legacy;
  } rows[] = {
      {"ASCII", 1252, "A=a.exe", "A=a.exe", false},
      {"2-byte UTF-8", 1252, "J\xC3\xBCrgen", "J\xC3\xBCrgen", false},
      {"3-byte UTF-8", 1252, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", false},
      {"4-byte UTF-8", 1252, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", false},
      {"a mark inside is a character", 1252, "a\xEF\xBB\xBF", "a\xEF\xBB\xBF", false},
      {"overlong form", 1252, "\xC0\xAF", "\xC3\x80\xC2\xAF", true},
      {"surrogate", 1252, "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", true},
      {"stray continuation byte", 1252, "a\x80" "b", "a\xE2\x82\xAC" "b", true},
      {"sequence cut by the line's end", 1252, "ab\xE6\x97", "ab\xC3\xA6\xE2\x80\x94", true},
      {"1252", 1252, "J\xFCrgen", "J\xC3\xBCrgen", true},
      {"1252, a byte it leaves undefined", 1252, "\x81", "\xC2\x81", true},
      {"932", 932, "\x93\xFA\x96\x7B\x8C\xEA", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", true},
      {"932 half-width katakana", 932, "\xB1", "\xEF\xBD\xB1", true},
      {"a system in UTF-8 converts nothing", kUtf8CodePage, "J\xFCrgen", "J\xFCrgen", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    standin::reset();
    // ASCII lines around the row show that the choice is made line by line: the flag must be false
    // again for "last" after a converted line. "first" and its CR LF take 7 bytes, which is where
    // the row's line starts.
    const std::string bytes = "first\r\n" + row.stored + "\r\nlast\r\n";
    standin::writeFile(kPath, bytes);
    standin::setLegacyCodePage(row.codePage);
    FileRecord record;
    int file = openFile(kPath, record, kOfRead);
    LineReader reader(file);
    char buffer[kLineSize];
    ASSERT_EQ(reader.next(buffer, kReadSize), 5);
    ASSERT_EQ(reader.next(buffer, kReadSize), static_cast<int>(row.text.size()));
    EXPECT_EQ(std::string(buffer), row.text);
    EXPECT_EQ(reader.lastLineLegacy(), row.legacy);
    if (row.legacy) EXPECT_EQ(reader.legacyCodePage(), row.codePage);
    EXPECT_EQ(reader.lineStart(), 7);
    // Offsets count the bytes in the file, not the converted text. The 1252 name takes 6 bytes and
    // a CR LF, so the next line is at 15, although the text given has 7 bytes.
    EXPECT_EQ(reader.lineAfter(), static_cast<long>(7 + row.stored.size() + 2)) << "stored bytes";
    ASSERT_EQ(reader.next(buffer, kReadSize), 4);
    EXPECT_FALSE(reader.lastLineLegacy());
    closeFile(file);
  }
}

TEST(LineReader, ByteOrderMarksSayHowTheFileIsRead) {
  using Lines = std::vector<std::pair<std::string, bool>>;
  const std::u16string wide = u"[Zarvo]\r\nJ\u00FCrgen=\u65E5.exe\r\n\U0001F600\r\n";
  // A surrogate pair must come out as one sequence of four bytes, not as two of three. A line from
  // a UTF-16 file is converted, yet it does not count as legacy.
  const Lines wideLines{{"[Zarvo]", false}, {"J\xC3\xBCrgen=\xE6\x97\xA5.exe", false}, {"\xF0\x9F\x98\x80", false}};
  // A mark counts only at the start of the file. In UTF-16 the line end is the two units CR and
  // LF, so U+0D0A is an ordinary character, and a surrogate without its partner becomes U+FFFD. A
  // single byte left at the end is no unit and is dropped.
  const struct {
    const char* name;
    std::string bytes;
    Lines lines;
  } rows[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF[Zarvo]\r\nA=a\r\n", {{"[Zarvo]", false}, {"A=a", false}}},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", {}},
      {"UTF-8 mark on a later line stays", "x\r\n\xEF\xBB\xBFy\r\n", {{"x", false}, {"\xEF\xBB\xBFy", false}}},
      {"UTF-16 LE", utf16(wide, true), wideLines},
      {"UTF-16 BE", utf16(wide, false), wideLines},
      {"UTF-16 surrogate alone", utf16(u"a\xD800" u"b\r\n", true), {{"a\xEF\xBF\xBD" "b", false}}},
      {"UTF-16 NUL hides the line end", utf16(std::u16string(u"a\0\r\nb\r\n", 6), true), {}},
      {"UTF-16 odd last byte", utf16(u"a\r\n", true) + "x", {{"a", false}}},
      {"UTF-16 CR and LF must be units", utf16(u"\u0D0A\r\n", true), {{"\xE0\xB4\x8A", false}}},
      {"a 1252 header", "[J\xFCrgen]\r\n", {{"[J\xC3\xBCrgen]", true}}},
  };
  for (const auto& row : rows) EXPECT_EQ(readConverted(row.bytes), row.lines) << row.name;
}

// The mark is the file's first three bytes even where the first look holds fewer: a chunk
// smaller than the mark, or a failed read that leaves one window of size - 1 bytes.
TEST(LineReader, AUtf8MarkIsPassedWhateverTheFirstReadHolds) {
  const std::string marked = "\xEF\xBB\xBF\r\n\r\n";  // two empty lines behind the mark
  // With size 3 a window is 2 bytes, just a CR LF. With a bad spot at 6, the window from 3 to 5
  // gives an empty line and the one from 5 to 7 fails. A chunk of 1 cannot hold a CR LF and gives
  // nothing. Half a mark is not passed, so its two bytes fill the window and the lines end.
  const struct {
    const char* name;
    std::string bytes;
    int capacity;
    long badFrom;
    Texts lines;
  } rows[] = {
      {"whole chunk", marked, kLineChunkSize, -1, {"", ""}},
      {"chunk of 2", marked, 2, -1, {"", ""}},
      {"chunk of 1", marked, 1, -1, {}},
      {"a failed first read", marked, kLineChunkSize, 6, {""}},
      {"bad spot inside the mark", marked, kLineChunkSize, 2, {}},
      {"bad spot just past the mark", marked, kLineChunkSize, 3, {}},
      {"chunk of 2, half a mark", "\xEF\xBB\r\n", 2, -1, {}},
      {"chunk of 2, mark cut short", "\xEF\xBB", 2, -1, {}},
      {"chunk of 2, no mark", "\r\n\xEF\xBB\xBF\r\n", 2, -1, {""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    int file = openBytes(row.bytes);
    // A spot of -1 stands for no failure at all.
    standin::failReadsPast(kPath, row.badFrom);
    std::vector<char> chunk(static_cast<size_t>(row.capacity));
    LineReader reader(file, chunk.data(), row.capacity);
    EXPECT_EQ(readAll(reader, 3), row.lines);
    const int size = std::min(3, row.capacity + 1);
    // The expected lines are written out by hand, so this checks the model itself, on which the
    // larger comparison of converted files relies.
    EXPECT_EQ(model::texts(model::readerLines(row.bytes, size, row.capacity, row.badFrom)), row.lines)
        << "the model";
    closeFile(file);
  }
}

TEST(LineReader, TheLimitCountsStoredBytesOrUnitsAndAConvertedLineFitsItsBuffer) {
  // 253 stored of the widest: every unit or byte takes three bytes of UTF-8.
  const std::string worst1252 = std::string(kMaxLine, '\x80');
  // The limit of 253 counts units before conversion. Each of these units turns into three bytes,
  // so a full line needs 759 bytes and a NUL, the whole of a kLineSize buffer.
  const std::u16string worst16(kMaxLine, u'\u65E5');
  std::string euros, days;
  for (size_t i = 0; i < kMaxLine; ++i) euros += "\xE2\x82\xAC", days += "\xE6\x97\xA5";
  const struct {
    const char* name;
    std::string bytes;
    std::string text;  // "" for none
  } rows[] = {
      {"1252, 253 bytes", worst1252 + "\r\n", euros},
      {"1252, 254 bytes", worst1252 + "\x80\r\n", ""},
      {"UTF-16, 253 units", utf16(worst16 + u"\r\n", true), days},
      {"UTF-16, 254 units", utf16(worst16 + u"\u65E5\r\n", true), ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    int file = openBytes(row.bytes);
    LineReader reader(file);
    char buffer[kLineSize];
    static_assert(kLineSize == 3 * 253 + 1);
    const int length = reader.next(buffer, kReadSize);
    // An over-long line is refused by its stored length, so -1 is due although the line before
    // conversion would fit the buffer.
    EXPECT_EQ(length, row.text.empty() ? -1 : static_cast<int>(row.text.size()));
    if (length >= 0) EXPECT_EQ(std::string(buffer), row.text);
    closeFile(file);

    // One byte too few for the converted line: refused, nothing written past the buffer.
    if (row.text.empty()) continue;
    file = openBytes(row.bytes);
    LineReader tight(file);
    // The text and its NUL need 760 bytes and next() is told 759. The byte it is not told about is
    // the guard, and a converted line that does not fit is refused rather than cut.
    std::vector<char> small(row.text.size() + 1, '\xcc');
    EXPECT_EQ(tight.next(small.data(), static_cast<int>(row.text.size()), kReadSize), -1);
    EXPECT_EQ(small.back(), '\xcc');
    closeFile(file);
  }
}

TEST(LineReader, SkipToMatchesConvertedHeaders) {
  // Each Item line holds a 1252 byte, so a search passes many lines that need converting before it
  // comes to the header.
  std::string many;
  for (int i = 0; i < 300; ++i) many += "[x" + std::to_string(i) + "]\r\nItem=a\xFC.exe\r\n";
  // The header is given in UTF-8 however the file stores it. "[J\xFCrgen2]" begins like the one
  // wanted but must not stop the search, nor may converting it upset the search that goes on
  // behind it.
  const struct {
    const char* name;
    std::string bytes;
    std::string header;
  } rows[] = {
      {"1252 header, UTF-8 name", "[Zarvo]\r\nA=a\r\n[J\xFCrgen]\r\nB=b\r\n", "[J\xC3\xBCrgen]"},
      {"UTF-8 header", "[Zarvo]\r\nA=a\r\n[J\xC3\xBCrgen]\r\nB=b\r\n", "[J\xC3\xBCrgen]"},
      {"UTF-16 file", utf16(u"[Zarvo]\r\nA=a\r\n[J\u00FCrgen]\r\nB=b\r\n", false), "[J\xC3\xBCrgen]"},
      {"UTF-16 file, ASCII header", utf16(u"x\r\n[Sub]\r\nB=b\r\n", true), "[Sub]"},
      {"behind a UTF-8 mark", "\xEF\xBB\xBF[Sub]\r\nB=b\r\n", "[Sub]"},
      // After enough lines that the reader passes them a stretch at a time.
      {"1252 header among many lines", many + "[J\xFCrgen]\r\nB=b\r\n" + many, "[J\xC3\xBCrgen]"},
      {"UTF-8 header among many lines", many + "[J\xC3\xBCrgen]\r\nB=b\r\n" + many, "[J\xC3\xBCrgen]"},
      {"after a 1252 line that is not the header",
       many + "[J\xFCrgen2]\r\n" + many + "[J\xFCrgen]\r\nB=b\r\n" + many, "[J\xC3\xBCrgen]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    int file = openBytes(row.bytes);
    LineReader reader(file);
    ASSERT_TRUE(reader.skipTo(row.header.data(), static_cast<int>(row.header.size()), kReadSize));
    char buffer[kLineSize];
    // The next line read must be the one right behind the header.
    EXPECT_EQ(reader.next(buffer, kReadSize), 3);
    EXPECT_STREQ(buffer, "B=b");
    closeFile(file);
  }
  // The 1252 bytes themselves are not the UTF-8 name's.
  int file = openBytes("[J\xC3\xBCrgen]\r\n");
  LineReader reader(file);
  // The search compares converted text, so a name passed in 1252 bytes does not equal a header
  // that the file holds in UTF-8.
  const std::string stored = "[J\xFCrgen]";
  EXPECT_FALSE(reader.skipTo(stored.data(), static_cast<int>(stored.size()), kReadSize));
  closeFile(file);
}

TEST(LineReader, ConvertedFilesGiveTheModelsLinesForEveryChunkSize) {
  std::string mixed;
  // The name takes 3 bytes beside its n letters: at 250 the line has 253 and is the longest
  // allowed, at 251 it has 254. With a limit of 256 the lines end there, and the longer ones
  // behind must not appear.
  for (size_t n : {0, 1, 2, 40, 84, 126, 127, 200, 250, 251, 252, 253}) {
    mixed += std::string(n / 2, 'a') + "J\xC3\xBC" + std::string(n - n / 2, 'b') + "\r\n";  // UTF-8
    mixed += std::string(n, 'c') + "\xFC\r\n";                                              // 1252
    mixed += "\xE6\x97\xA5" + std::string(n, 'd') + "\r\n";
  }
  std::u16string wide;
  // Lengths count units, and the character after the x's is a pair: 251 and 2 make 253 and fit,
  // 252 and 2 make 254 and end the lines. In UTF-8 the same lines have quite different lengths.
  for (size_t n : {0, 1, 40, 126, 127, 251, 252, 253})
    wide += std::u16string(n, u'\u65E5') + u"\r\n" + std::u16string(n, u'x') + u"\U0001F600\r\n";
  const std::pair<const char*, std::string> files[] = {
      {"UTF-8 and 1252 lines", mixed},
      {"the same behind a mark", "\xEF\xBB\xBF" + mixed},
      {"UTF-16 LE", utf16(wide, true)},
      {"UTF-16 BE", utf16(wide, false)},
  };
  for (const auto& [name, bytes] : files) {
    for (int capacity : {3, 4, 17, 64, 255, 256, 507, 508, 1000, kLineChunkSize}) {
      for (int size : {3, 6, 40, 130, 256}) {
        SCOPED_TRACE(std::string(name) + ", chunk " + std::to_string(capacity) + ", size " +
                     std::to_string(size));
        const int limited = std::min(size, capacity + 1);
        // This model also takes the capacity, as the chunk is counted in bytes while the limit of
        // a UTF-16 line is counted in units.
        const Texts expected = model::texts(model::readerLines(bytes, limited, capacity));
        int file = openBytes(bytes);
        std::vector<char> chunk(static_cast<size_t>(capacity));
        LineReader reader(file, chunk.data(), capacity);
        Texts got;
        char buffer[3 * kMaxConvertedSize];
        for (int length; (length = reader.next(buffer, size)) >= 0;) got.emplace_back(buffer, static_cast<size_t>(length));
        EXPECT_EQ(got, expected);
        closeFile(file);
      }
    }
  }
}

// readLine, the one-line-at-a-time reader the buffered one is held to.
TEST(ReadLine, SplitsAtCrLfOnly) {
  standin::writeFile("C:\\L.TXT", std::string("one\r\n\r\na\rb\nc\r\nlast"));
  FileRecord record;
  int file = openFile("C:\\L.TXT", record, kOfRead);
  ASSERT_NE(file, kFileError);
  // The buffer hides the helper line() inside this test.
  char line[256];
  EXPECT_EQ(readLine(file, line, sizeof line), 3);
  EXPECT_STREQ(line, "one");
  // 0 is a line without characters and -1 the end, so a caller must test for a negative result and
  // not for zero.
  EXPECT_EQ(readLine(file, line, sizeof line), 0) << "blank line";
  EXPECT_EQ(readLine(file, line, sizeof line), 5);
  EXPECT_STREQ(line, "a\rb\nc") << "lone CR and LF are ordinary characters";
  EXPECT_EQ(readLine(file, line, sizeof line), -1) << "a last line without CR LF is not seen";
  closeFile(file);
}

TEST(ReadLine, LongLinesAndNulEndTheFile) {
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<int> lengths;  // what successive reads return
  };
  // 253 characters, CR and LF are the 255 bytes one read takes, with a byte left for the NUL. With
  // 254 the LF is not read, so no line end is seen and the "ok" behind it is never reached. Ctrl-Z
  // is a byte like any other, here one without a CR LF after it.
  const Row rows[] = {
      {"253 characters fit", std::string(253, 'x') + "\r\nok\r\n", {253, 2, -1}},
      {"254 characters end the file", "a\r\n" + std::string(254, 'x') + "\r\nok\r\n", {1, -1}},
      {"NUL before CR LF", std::string("a\r\nb\0c\r\nd\r\n", 11), {1, -1}},
      {"empty file", "", {-1}},
      {"Ctrl-Z after the last CR LF", "a\r\n\x1a", {1, -1}},
  };
  for (const Row& row : rows) {
    standin::writeFile("C:\\L.TXT", row.bytes);
    FileRecord record;
    int file = openFile("C:\\L.TXT", record, kOfRead);
    ASSERT_NE(file, kFileError) << row.name;
    for (int expected : row.lengths) {
      char line[256];
      std::memset(line, 0xcc, sizeof line);
      EXPECT_EQ(readLine(file, line, sizeof line), expected) << row.name;
    }
    closeFile(file);
  }
}

TEST(ReadLine, ExactFitBuffer) {
  standin::writeFile("C:\\L.TXT", "abc\r\n");
  FileRecord record;
  int file = openFile("C:\\L.TXT", record, kOfRead);
  // One byte more than the size of 6 passed below; that last byte must stay 0xcc.
  char guarded[7];
  std::memset(guarded, 0xcc, sizeof guarded);
  EXPECT_EQ(readLine(file, guarded, 6), 3) << "size 6 reads 5 bytes: abc and CR LF";
  EXPECT_STREQ(guarded, "abc");
  EXPECT_EQ(static_cast<unsigned char>(guarded[6]), 0xcc);
  closeFile(file);
  // Opened again to read the same line from the start with the smaller size.
  file = openFile("C:\\L.TXT", record, kOfRead);
  EXPECT_EQ(readLine(file, guarded, 5), -1) << "one short: the LF is not read";
  closeFile(file);
}

TEST(ByteOrderMark, TellsTheEncodingAndTheMarksLength) {
  using E = LineReader::Encoding;
  struct Row {
    std::string bytes;
    E encoding;
    int length;
  };
  // Without a whole mark the encoding is Utf8 and the length 0, so the length alone tells whether
  // there was one. The UTF-16 rows end at the first NUL of their literal, which still leaves both
  // bytes of the mark.
  const Row rows[] = {
      {"\xEF\xBB\xBF[Zarvo]", E::Utf8, 3}, {"\xFF\xFE[\0", E::Utf16Le, 2}, {"\xFE\xFF\0[", E::Utf16Be, 2},
      {"\xEF\xBB", E::Utf8, 0},            {"\xFF", E::Utf8, 0},            {"[Zarvo]", E::Utf8, 0},
      {"", E::Utf8, 0},                    {"\xFE\xFE", E::Utf8, 0},
  };
  for (const Row& row : rows) {
    const ByteOrderMark mark = byteOrderMark(row.bytes.data(), row.bytes.size());
    EXPECT_EQ(mark.encoding, row.encoding) << row.bytes;
    EXPECT_EQ(mark.length, row.length) << row.bytes;
  }
  // Only the bytes available are looked at: a mark cut short is none.
  EXPECT_EQ(byteOrderMark("\xEF\xBB\xBF", 2).length, 0);
}

}  // namespace
}  // namespace zarvo
