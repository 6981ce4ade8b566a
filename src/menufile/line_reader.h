// Menu file lines fetched in large reads: the same lines readLine gives, call for call, at a
// fraction of the system calls. Memory is the fixed chunk, whatever the file's size.
#pragma once

namespace zarvo {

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

  // As readLine(file, buffer, size): the next line's length, the line copied into `buffer`
  // without its CR LF and NUL-terminated; or -1 when no line remains (the end of the file,
  // a read error, or no CR LF within size - 1 bytes or before a NUL). After -1 every call
  // gives -1. A size above capacity + 1 reads as capacity + 1.
  int next(char* buffer, int size);

  // Passes lines, read as next(..., size) would, up to and including the first that holds
  // exactly the `length` bytes of `text`; true then. False when next() would have given -1
  // first. Only the lines that might match are looked at whole; the others are checked for
  // length and NULs a block of bytes at a time.
  bool skipTo(const char* text, int length, int size);

 private:
  // The next line in place (at line_), as next() gives it; its length or -1.
  int take(int size);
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
  char chunk_[kLineChunkSize];
};

}  // namespace zarvo
