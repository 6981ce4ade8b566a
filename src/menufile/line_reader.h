// Menu file lines fetched in large reads: the same lines readLine gives, call for call, at a
// fraction of the system calls, and given in UTF-8 whatever the file was written in. Memory
// is the fixed chunk, whatever the file's size.
//
// What a file was written in is read from its start: a UTF-8 byte-order mark (the file's
// first three bytes, whatever the line size or the chunk) is passed and is no part of the
// first line; elsewhere its bytes are a line's own. A UTF-16 mark (LE or BE) makes the file
// UTF-16, read as readLine reads bytes but by units (a CR LF of units ends a line, within
// size - 1 units, before a NUL unit) and converted to UTF-8. Otherwise the lines are bytes as readLine
// gives them, and one that is not well-formed UTF-8 was written in the system's legacy code
// page (platform/codepage.h) and is converted from it. Plain ASCII reads exactly as before.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zarvo {

// A line converted from the legacy code page or from UTF-16 is built here: lines of a size
// up to this (readLine's size) always fit. A longer line that is not UTF-8 stays as stored.
constexpr int kMaxConvertedSize = 512;

// Bytes fetched per read. A line needs at most 255 of them, so every window a line is
// looked for in is whole in the chunk.
constexpr int kLineChunkSize = 32768;

// Where the first CR LF pair of `bytes[0..count)` begins (both bytes within `count`), or -1.
// The scan both readers share: callers cut `count` at the first NUL themselves.
int findLineEnd(const char* bytes, int count);

// Serves the lines of `file` from its current position, reading it front to back. Every
// call follows readLine's rule exactly; the file's position afterwards is wherever the last
// read left it, so a LineReader owns its file until the file is closed.
class LineReader {
 public:
  explicit LineReader(int file) : LineReader(file, chunk_, kLineChunkSize) {}
  // Reads into `storage` (`capacity` bytes) instead of the reader's own chunk.
  LineReader(int file, char* storage, int capacity);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // As readLine(file, buffer, size): the next line's length, the line in UTF-8 copied into
  // `buffer` (`capacity` bytes) without its CR LF and NUL-terminated; or -1 when no line
  // remains (the end of the file, a read error, or no CR LF within size - 1 bytes or units
  // or before a NUL), or when the line does not fit `capacity`. After -1 every call gives
  // -1. A size above capacity + 1 reads as capacity + 1 (a chunk's capacity in bytes).
  int next(char* buffer, int capacity, int size);

  template <size_t N>
  int next(char (&buffer)[N], int size) {
    return next(buffer, static_cast<int>(N), size);
  }

  // As next(), but a line of a file read as bytes comes as stored: not yet converted from
  // the legacy code page where it is not UTF-8 (a line conversion could make too long for
  // `buffer` is converted at once). Converting keeps a line's ASCII bytes as they are and
  // makes every other byte a character outside ASCII, so a caller that compares the start
  // of a line with ASCII text can do it on the line as stored, and have only the line it
  // wants converted, with convertLast().
  int nextStored(char* buffer, int capacity, int size);
  // The line nextStored() gave last, as next() would have given it, into `buffer` (which
  // held it as stored): its length, or -1 as next() gives it. Before the next line is asked for.
  int convertLast(char* buffer, int capacity);

  template <size_t N>
  int nextStored(char (&buffer)[N], int size) {
    return nextStored(buffer, static_cast<int>(N), size);
  }
  template <size_t N>
  int convertLast(char (&buffer)[N]) {
    return convertLast(buffer, static_cast<int>(N));
  }

  // Passes lines, read as next(..., size) would, up to and including the first that holds
  // exactly the `length` bytes of `text`; true then. False when next() would have given -1
  // first. Only the lines that might match are looked at whole; the others are checked for
  // length and NULs a block of bytes at a time.
  bool skipTo(const char* text, int length, int size);

  enum class Encoding : uint8_t { Unknown, Utf8, Utf16Le, Utf16Be };
  // What the file's start said (Unknown before the first line is asked for).
  Encoding encoding() const { return encoding_; }
  // Whether the line last given was converted from the legacy code page, and that code page.
  bool lastLineLegacy() const { return legacyLine_; }
  int legacyCodePage() const { return codePage_; }
  // Where the line next() gave last begins in the file, and where the line after it does,
  // in bytes.
  long lineStart() const { return lineStart_; }
  long lineAfter() const { return base_ + start_; }

 private:
  // Reads the file's start and passes its byte-order mark, if any.
  void begin(int window);
  // take() for a UTF-16 file: the line converted into text_.
  int takeUtf16(int size);
  // A line of `length` bytes at line_ that is not UTF-8: converted from the legacy code
  // page into text_ (line_ then points there); its new length.
  int fromLegacy(int length);
  // The next line in place (at line_), as next() gives it; its length or -1.
  int take(int size);
  // As take(), but a line of a file read as bytes is left as stored; its length or -1.
  int takeStored(int size);
  // The line of `length` bytes at line_, as stored, in UTF-8: converted when it is not.
  int asUtf8(int length);
  // Copies the line at line_ into `buffer`, as next() gives it.
  int give(int length, char* buffer, int capacity);
  // Where a stretch of unread lines ends that are whole in the chunk, no longer than
  // `longest` and start at `lastStart` at the latest, found without finding each line end:
  // a line start, start_ when there is no such stretch.
  int shortLinesEnd(int longest, int lastStart) const;
  // Tops the chunk up with as much of the file as fits (after a failed read, up to one
  // window of `window` bytes from start_).
  void fill(int window);

  int file_;
  char* data_;
  int capacity_;
  int start_ = 0;               // the first unread byte
  int end_ = 0;                 // one past the last byte read
  const char* line_ = nullptr;  // the line take() found, not terminated
  bool atEnd_ = false;          // a read found the file's end
  bool careful_ = false;        // a read failed: from now on only whole windows are asked for
  bool broken_ = false;         // ... and one of those failed too: nothing more can be read
  bool done_ = false;           // a line was refused: the file is over for this reader
  long base_ = 0;               // the file offset of data_[0]
  long lineStart_ = 0;          // the file offset of the line last given
  Encoding encoding_ = Encoding::Unknown;
  bool legacyLine_ = false;     // line_ was converted from the legacy code page
  int lastLength_ = -1;         // of the line nextStored() gave last, at line_
  bool storedLine_ = false;     // ... which is as stored: it may need converting
  int codePage_ = 0;            // the legacy code page, asked for when first needed
  char text_[3 * kMaxConvertedSize];  // a converted line
  char chunk_[kLineChunkSize];
};

// What a file's first `available` bytes say it was written in: UTF-16 (LE or BE) or UTF-8
// by their byte-order mark, and how many bytes the mark takes (0 and UTF-8 without one).
struct ByteOrderMark {
  LineReader::Encoding encoding = LineReader::Encoding::Utf8;
  int length = 0;
};
ByteOrderMark byteOrderMark(const char* bytes, size_t available);

}  // namespace zarvo
