// UTF-8, the program's text: what a character is, how many a text holds, where it may be cut.
// A character is a Unicode code point, one to four bytes. Text from outside (a menu file, the
// system) is made valid UTF-8 where it enters; these helpers still never read past a text's
// end or split a sequence, whatever the bytes are.
#pragma once
#include <cstddef>
#include <string_view>

namespace zarvo::utf8 {

// The most bytes one character takes: buffers sized in characters hold this many each.
constexpr size_t kMaxBytesPerChar = 4;

// The length (1 to 4) of the well-formed sequence that begins `text`, of which `available`
// bytes may be read; 0 when it is not one: a stray continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF, or a sequence cut short.
size_t sequenceLength(const char* text, size_t available);

// Whether the `length` bytes at `text` are well-formed UTF-8. A run of ASCII is passed
// eight bytes at a time.
bool isValid(const char* text, size_t length);

// The UTF-8 of the `count` UTF-16 units at `units`, into `out` of `capacity` bytes and
// NUL-terminated; a surrogate without its partner reads as U+FFFD. Returns the bytes
// written, or -1 (`out` holding "") when they do not fit: three bytes for each unit
// always fit.
int fromUtf16(const char16_t* units, size_t count, char* out, size_t capacity);

// Where `text` cut after `length` bytes may end: `length`, less a sequence the cut left
// unfinished (a lead byte whose sequence needs bytes past the cut).
size_t cutEnd(const char* text, size_t length);

// The bytes of the first `maxChars` characters of `text` (all of it when it has no more),
// counted as charCount counts them.
size_t charsPrefix(const char* text, size_t maxChars);

// The characters of `text`; a byte that begins no well-formed sequence counts as one.
size_t charCount(const char* text);
size_t charCount(std::string_view text);

// The UTF-16 units of `text`, as Windows counts a path's length: a character past U+FFFF
// counts two; a byte that begins no well-formed sequence counts one.
size_t utf16Units(const char* text);
// Whether `text` is at most `units` UTF-16 units long, told without counting a text of no
// more bytes than that.
bool utf16UnitsAtMost(const char* text, size_t units);

// The longest start of `text` that has at most `maxBytes` bytes and ends between
// characters: where a text shown cut may end.
size_t cutPoint(const char* text, size_t maxBytes);

// The byte-order marks a file may begin with, told in one place for every reader of files:
// the menu file's reader, the checker and WIN.INI's. Only a file's first bytes are a mark.
inline constexpr char kMark[] = "\xEF\xBB\xBF";
inline constexpr size_t kMarkLength = 3;
enum class Mark : unsigned char { None, Utf8, Utf16Le, Utf16Be };
struct MarkAtStart {
  Mark mark = Mark::None;
  size_t length = 0;
};
// The mark the `available` bytes at `bytes` begin with, and its length.
MarkAtStart markAtStart(const char* bytes, size_t available);

}  // namespace zarvo::utf8
