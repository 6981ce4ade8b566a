#include "menufile/line_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/codepage.h"
#include "platform/files.h"
#include "text/text.h"
#include "text/utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zarvo {

namespace {

// The byte searches below look at 16 bytes per step where the processor can (every x86-64
// one can); the C library's memchr is a byte loop on some systems.

#if defined(__SSE2__)
inline __m128i load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Bit k set where a CR LF pair starts at p + k, for k < 16; reads p[0..16].
inline unsigned pairs16(const char* p) {
  const __m128i cr = _mm_cmpeq_epi8(load16(p), _mm_set1_epi8('\r'));
  const __m128i lf = _mm_cmpeq_epi8(load16(p + 1), _mm_set1_epi8('\n'));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(cr, lf)));
}
#endif

// Bit k set where a CR LF pair starts at p + k, for k < 64; reads p[0..64].
inline uint64_t pairs64(const char* p) {
#if defined(__SSE2__)
  return uint64_t{pairs16(p)} | uint64_t{pairs16(p + 16)} << 16 | uint64_t{pairs16(p + 32)} << 32 |
         uint64_t{pairs16(p + 48)} << 48;
#else
  uint64_t mask = 0;
  for (int k = 0; k < 64; ++k)
    if (p[k] == '\r' && p[k + 1] == '\n') mask |= uint64_t{1} << k;
  return mask;
#endif
}

// The first byte of [p, end) that is `c` or NUL, or null.
const char* findByteOrNul(const char* p, const char* end, char c) {
#if defined(__SSE2__)
  // A byte is c or NUL exactly when the smaller of it and (it ^ c) is zero.
  const __m128i wanted = _mm_set1_epi8(c);
  const __m128i zero = _mm_setzero_si128();
  auto hits = [&](const char* at) {
    const __m128i bytes = load16(at);
    return _mm_min_epu8(bytes, _mm_xor_si128(bytes, wanted));
  };
  for (; end - p >= 64; p += 64) {
    const __m128i all =
        _mm_min_epu8(_mm_min_epu8(hits(p), hits(p + 16)), _mm_min_epu8(hits(p + 32), hits(p + 48)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(all, zero)) != 0) break;
  }
  for (; end - p >= 16; p += 16) {
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(hits(p), zero)));
    if (mask != 0) return p + std::countr_zero(mask);
  }
#endif
  for (; p < end; ++p)
    if (*p == c || *p == '\0') return p;
  return nullptr;
}

using utf8::kMark;

inline int lineEnd(const char* bytes, int count) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 17 <= count; i += 16) {
    const unsigned mask = pairs16(bytes + i);
    if (mask != 0) return i + std::countr_zero(mask);
  }
  if (i + 1 < count && count >= 17) {
    // The pair starts left, by one step ending at the last byte; those before i are done.
    const int last = count - 17;
    const unsigned mask = pairs16(bytes + last) & (~0u << (i - last));
    return mask != 0 ? last + std::countr_zero(mask) : -1;
  }
#endif
  for (; i + 1 < count; ++i)
    if (bytes[i] == '\r' && bytes[i + 1] == '\n') return i;
  return -1;
}

}  // namespace

int findLineEnd(const char* bytes, int count) { return lineEnd(bytes, count); }

LineReader::LineReader(int file, char* storage, int capacity)
    : file_(file), data_(storage), capacity_(std::max(capacity, 0)) {}

void LineReader::fill(int window) {
  // What is left unread moves to the front (less than one line's window), and the rest of
  // the chunk is read in as few calls as the file allows. Once a read has failed, only what
  // the next line's window lacks is asked for, so that a line is refused exactly where
  // readLine's own read of it would have failed.
  const int left = end_ - start_;
  if (start_ > 0) {
    std::memmove(data_, data_ + start_, static_cast<size_t>(left));
    base_ += start_;
    start_ = 0;
    end_ = left;
  }
  while (!atEnd_ && !broken_) {
    const int wanted = careful_ ? start_ + window - end_ : capacity_ - end_;
    if (wanted <= 0) return;
    const int got = readFile(file_, data_ + end_, wanted);
    if (got > 0)
      end_ += got;
    else if (got == 0)
      atEnd_ = true;
    else if (careful_)
      broken_ = true;
    else
      careful_ = true;
  }
}

void LineReader::begin(int window) {
  fill(window);
  const int available = end_ - start_;
  // The UTF-8 mark is the file's first three bytes, whatever the first look at them: a chunk
  // smaller than that, or one window read after a failed read, may hold only the mark's
  // first bytes. Those hold no line end, so the first line is refused unless the rest of the
  // mark follows; the rest is read on its own.
  if (available > 0 && available < 3 && !atEnd_ && !broken_ &&
      std::memcmp(data_ + start_, kMark, static_cast<size_t>(available)) == 0) {
    encoding_ = Encoding::Utf8;
    const int wanted = 3 - available;
    char rest[3];
    if (readFile(file_, rest, wanted) != wanted ||
        std::memcmp(rest, kMark + available, static_cast<size_t>(wanted)) != 0) {
      done_ = true;
      return;
    }
    base_ += end_ + wanted;
    start_ = end_ = 0;
    return;
  }
  const ByteOrderMark mark = byteOrderMark(data_ + start_, static_cast<size_t>(available));
  encoding_ = mark.encoding;
  start_ += mark.length;
}

ByteOrderMark byteOrderMark(const char* bytes, size_t available) {
  const utf8::MarkAtStart m = utf8::markAtStart(bytes, available);
  switch (m.mark) {
    case utf8::Mark::Utf16Le: return {LineReader::Encoding::Utf16Le, static_cast<int>(m.length)};
    case utf8::Mark::Utf16Be: return {LineReader::Encoding::Utf16Be, static_cast<int>(m.length)};
    default: return {LineReader::Encoding::Utf8, static_cast<int>(m.length)};
  }
}

int LineReader::fromLegacy(int length) {
  if (codePage_ == 0) codePage_ = zarvo::legacyCodePage();
  // A system in UTF-8 has nothing to convert from; a line too long to convert, or one the
  // system cannot convert, stays as stored.
  if (codePage_ == kUtf8CodePage || length >= kMaxConvertedSize) return length;
  const int converted = legacyToUtf8(codePage_, line_, length, text_, static_cast<int>(sizeof text_));
  if (converted < 0) return length;
  line_ = text_;
  legacyLine_ = true;
  return converted;
}

int LineReader::takeUtf16(int size) {
  // readLine's rule by units: size - 1 units from the line's start.
  const int window = 2 * std::min(size - 1, capacity_ / 2);
  if (window < 4 || size > kMaxConvertedSize) {
    done_ = true;
    return -1;
  }
  if (end_ - start_ < window) fill(window);
  const int available = (end_ - start_) & ~1;
  if (available == 0 || (available < window && !atEnd_)) {
    done_ = true;
    return -1;
  }
  const bool little = encoding_ == Encoding::Utf16Le;
  const auto* b = reinterpret_cast<const unsigned char*>(data_ + start_);
  char16_t units[kMaxConvertedSize];
  const int count = std::min(available, window) / 2;
  int length = -1;
  for (int i = 0; i < count; ++i) {
    units[i] = static_cast<char16_t>(little ? b[2 * i] | b[2 * i + 1] << 8 : b[2 * i] << 8 | b[2 * i + 1]);
    if (units[i] == 0) break;  // a NUL hides the line's end
    if (i > 0 && units[i - 1] == u'\r' && units[i] == u'\n') {
      length = i - 1;
      break;
    }
  }
  const int converted =
      length < 0 ? -1 : utf8::fromUtf16(units, static_cast<size_t>(length), text_, sizeof text_);
  if (converted < 0) {
    done_ = true;
    return -1;
  }
  line_ = text_;
  lineStart_ = base_ + start_;
  start_ += 2 * (length + 2);
  return converted;
}

int LineReader::take(int size) {
  const int length = takeStored(size);
  return length >= 0 && encoding_ == Encoding::Utf8 ? asUtf8(length) : length;
}

int LineReader::asUtf8(int length) {
  // The check is one pass over the line; only a line that is not UTF-8 is converted.
  return utf8::isValid(line_, static_cast<size_t>(length)) ? length : fromLegacy(length);
}

int LineReader::takeStored(int size) {
  if (done_ || size < 3) {
    done_ = true;
    return -1;
  }
  legacyLine_ = false;
  // readLine reads size - 1 bytes from the line's start and looks for the line end in them.
  const int window = std::min(size - 1, capacity_);
  if (encoding_ == Encoding::Unknown) begin(window);
  if (encoding_ != Encoding::Utf8) return takeUtf16(size);
  if (end_ - start_ < window) fill(window);
  const int available = end_ - start_;
  // Short of a whole window only at the file's end, or where reading failed.
  if (available == 0 || (available < window && !atEnd_)) {
    done_ = true;
    return -1;
  }
  // A NUL before the line's CR LF hides it: the line is refused as if it had none.
  const int length = lineEnd(data_ + start_, std::min(available, window));
  if (length < 0 || findByteOrNul(data_ + start_, data_ + start_ + length, '\0') != nullptr) {
    done_ = true;
    return -1;
  }
  line_ = data_ + start_;
  lineStart_ = base_ + start_;
  start_ += length + 2;
  return length;
}

int LineReader::next(char* buffer, int capacity, int size) { return give(take(size), buffer, capacity); }

int LineReader::nextStored(char* buffer, int capacity, int size) {
  int length = takeStored(size);
  // Conversion makes at most three bytes of one: a line that might not fit once converted
  // is converted at once, so that it is refused where next() refuses it.
  storedLine_ = length >= 0 && encoding_ == Encoding::Utf8;
  if (storedLine_ && 3 * static_cast<long>(length) >= capacity) {
    length = asUtf8(length);
    storedLine_ = false;
  }
  lastLength_ = give(length, buffer, capacity);
  return lastLength_;
}

int LineReader::convertLast(char* buffer, int capacity) {
  if (lastLength_ < 0) return -1;
  if (storedLine_) {
    lastLength_ = asUtf8(lastLength_);
    storedLine_ = false;
  }
  return give(lastLength_, buffer, capacity);
}

int LineReader::give(int length, char* buffer, int capacity) {
  if (length < 0) return -1;
  if (length >= capacity) {
    done_ = true;
    return -1;
  }
  std::memcpy(buffer, line_, static_cast<size_t>(length));
  buffer[length] = '\0';
  return length;
}

int LineReader::shortLinesEnd(int longest, int lastStart) const {
  // Blocks of `step` bytes from a line start, each holding the start of a CR LF: a line
  // end then follows any line start within 2 * step - 1 <= longest bytes. The blocks are
  // looked at independently of one another, so the processor can overlap them.
  const int step = std::min(127, (longest + 1) / 2);
  const int reads = step > 64 ? 129 : 65;  // the bytes a block's search looks at
  auto upTo = [](int k) { return k >= 63 ? ~uint64_t{0} : (uint64_t{2} << k) - 1; };  // bits 0..k
  int last = -1;  // a CR LF in the last block looked at
  for (int block = start_; block + reads <= end_ && block <= lastStart; block += step) {
    const char* p = data_ + block;
    const int room = std::min(step - 1, lastStart - block);  // the pair starts wanted, from 0
    const uint64_t first = pairs64(p) & upTo(std::min(room, 63));
    const uint64_t second = room >= 64 ? pairs64(p + 64) & upTo(room - 64) : 0;
    if ((first | second) == 0) break;
    last = second != 0 ? block + 127 - std::countl_zero(second) : block + 63 - std::countl_zero(first);
  }
  return last >= 0 ? last + 2 : start_;
}

bool LineReader::skipTo(const char* text, int length, int size) {
  const int window = std::min(size - 1, capacity_);
  legacyLine_ = false;
  if (encoding_ == Encoding::Unknown && !done_ && size >= 3) begin(window);
  // A text holding a NUL matches no line, but the lines are still passed one by one: where
  // one is refused decides what comes after. So are the lines of a UTF-16 file, and those
  // of any file for a text that does not begin with ASCII. Conversion from the legacy code
  // page keeps ASCII bytes and makes every other byte a character outside ASCII, so only a
  // line that begins with the text's first byte can read as the text; an ASCII text only
  // as the same bytes, which are UTF-8 as stored, and any other only as those bytes or,
  // when the line is not UTF-8, as the line converted.
  const bool ascii = isAscii(std::string_view(text, static_cast<size_t>(std::max(length, 0))));
  const bool stretches = length > 0 && window >= 3 && static_cast<unsigned char>(text[0]) < 0x80 &&
                         encoding_ == Encoding::Utf8 &&
                         std::memchr(text, '\0', static_cast<size_t>(length)) == nullptr;
  for (;;) {
    if (stretches && !done_) {
      if (end_ - start_ < window) fill(window);
      // Lines starting before `checked` are whole and no longer than readLine allows, and
      // before the file's end each lies with its whole window in the bytes read, as next()
      // wants it. So only a line that starts with the text's first byte can hold the text;
      // a NUL in any of them is refused with its line, and ends the file there.
      const int checked = shortLinesEnd(window - 2, atEnd_ ? end_ : end_ - window);
      const char* const stop = data_ + checked;
      for (const char* p = data_ + start_; (p = findByteOrNul(p, stop, text[0])) != nullptr; ++p) {
        if (*p == '\0') {
          done_ = true;
          return false;
        }
        const bool lineStart =
            p == data_ + start_ || (p - (data_ + start_) >= 2 && p[-2] == '\r' && p[-1] == '\n');
        if (!lineStart) continue;
        const int end = lineEnd(p, static_cast<int>(stop - p));
        // The same bytes match where they read as stored: in ASCII, or as well-formed UTF-8.
        if (end == length && std::memcmp(p, text, static_cast<size_t>(length)) == 0 &&
            (ascii || utf8::isValid(p, static_cast<size_t>(end)))) {
          lineStart_ = base_ + static_cast<int>(p - data_);
          start_ = static_cast<int>(p - data_) + length + 2;
          return true;
        }
        if (!ascii && end >= 0 && !utf8::isValid(p, static_cast<size_t>(end))) {
          line_ = p;
          if (fromLegacy(end) == length && std::memcmp(line_, text, static_cast<size_t>(length)) == 0) {
            lineStart_ = base_ + static_cast<int>(p - data_);
            start_ = static_cast<int>(p - data_) + end + 2;
            return true;
          }
          legacyLine_ = false;
        }
      }
      start_ = checked;
    }
    // One line the ordinary way: where the stretch ends, or every line when there is none.
    const int got = take(size);
    if (got < 0) return false;
    if (got == length && std::memcmp(line_, text, static_cast<size_t>(length)) == 0) return true;
  }
}

}  // namespace zarvo
