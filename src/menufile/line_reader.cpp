#include "menufile/line_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace zarvo {

int findLineEnd(const char* bytes, int count) {
  // The first LF with a CR before it ends the first CR LF pair: a lone LF is an ordinary
  // character, and so is a CR at the last byte.
  const char* end = bytes + count;
  for (const char* p = bytes + 1; p < end;) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (lf == nullptr) return -1;
    if (lf[-1] == '\r') return static_cast<int>(lf - 1 - bytes);
    p = lf + 1;
  }
  return -1;
}

LineReader::LineReader(int file, char* storage, int capacity)
    : file_(file), data_(storage), capacity_(std::max(capacity, 0)) {}

void LineReader::fill() {
  // What is left unread moves to the front (less than one line's window), and the rest of
  // the chunk is read in as few calls as the file allows.
  const int left = end_ - start_;
  if (start_ > 0) {
    std::memmove(data_, data_ + start_, static_cast<size_t>(left));
    nul_ -= start_;
    start_ = 0;
    end_ = left;
  }
  while (end_ < capacity_ && !atEnd_) {
    const int got = readFile(file_, data_ + end_, capacity_ - end_);
    if (got <= 0) {
      atEnd_ = true;
      failed_ = got < 0;
      break;
    }
    if (nul_ == end_) {
      const void* nul = std::memchr(data_ + end_, '\0', static_cast<size_t>(got));
      nul_ = nul != nullptr ? static_cast<int>(static_cast<const char*>(nul) - data_) : end_ + got;
    }
    end_ += got;
  }
}

int LineReader::next(char* buffer, int size) {
  if (done_ || size < 3) {
    done_ = true;
    return -1;
  }
  // readLine reads size - 1 bytes from the line's start and looks for the line end in them.
  const int window = std::min(size - 1, capacity_);
  if (end_ - start_ < window) fill();
  const int available = end_ - start_;
  // After a failed read, a window reaching past the bytes read is one readLine could not
  // have read either.
  if (available == 0 || (failed_ && available < window)) {
    done_ = true;
    return -1;
  }
  const int searched = std::min({available, window, nul_ - start_});
  const int length = findLineEnd(data_ + start_, searched);
  if (length < 0) {
    done_ = true;
    return -1;
  }
  std::memcpy(buffer, data_ + start_, static_cast<size_t>(length));
  buffer[length] = '\0';
  start_ += length + 2;
  return length;
}

}  // namespace zarvo
