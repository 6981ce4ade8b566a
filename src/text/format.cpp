/*
 * Expands a printf-like pattern into a bounded buffer from typed arguments. formatArgs walks the
 * pattern, collects width, precision and modifiers in a Conversion, then fetches the value and
 * passes its text to emit. The Builder holds both the output position and the argument index, so a
 * '*' takes its argument ahead of the value it applies to. Its finish has to come last, as it
 * trims a cut character and writes the NUL.
 */
#include "text/format.h"

#include "text/utf8.h"

namespace zarvo {

bool FormatArg::isInteger() const {
  return kind_ == Kind::Signed16 || kind_ == Kind::Unsigned16 || kind_ == Kind::Signed32 ||
         kind_ == Kind::Unsigned32;
}

uint16_t FormatArg::bits16() const { return isInteger() ? static_cast<uint16_t>(integer_) : 0; }

uint32_t FormatArg::bits32() const {
  switch (kind_) {
    case Kind::Signed16:
      // Sign extension keeps a negative value under 'l': an int16_t of -1 becomes 0xFFFFFFFF and
      // still prints as -1.
      return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(integer_)));
    case Kind::Unsigned16:
      return integer_ & 0xffffu;
    case Kind::Signed32:
    case Kind::Unsigned32:
      return integer_;
    default:
      return 0;
  }
}

namespace {

// Widths and precisions are 16-bit quantities; digits beyond that are clamped.
constexpr int32_t kMaxNumber = 0x7fff;

class Builder {
 public:
  Builder(char* out, size_t size, const FormatArg* args, size_t argCount)
      : out_(out), size_(size), args_(args), argCount_(argCount) {}

  void put(char c) {
    // One byte stays free for the NUL. After the first refusal written_ no longer grows, so later
    // characters are refused too and the output has no gaps.
    if (written_ + 1 < size_)
      out_[written_++] = c;
    else
      cut_ = true;
  }
  void putRepeated(char c, int32_t times) {
    for (int32_t i = 0; i < times; ++i) put(c);
  }
  void finish() {
    // A cut result ends between characters: a sequence the cut left unfinished goes.
    if (cut_) {
      // Steps back over continuation bytes, leaving lead one past the byte that may begin the last
      // character. With E2 82 left of a three-byte character, lead goes from 2 to 1, and the
      // incomplete sequence at index 0 is dropped.
      size_t lead = written_;
      while (lead > 0 && written_ - lead < utf8::kMaxBytesPerChar &&
             (static_cast<unsigned char>(out_[lead - 1]) & 0xC0) == 0x80)
        --lead;
      if (lead > 0 && static_cast<unsigned char>(out_[lead - 1]) >= 0xC0 &&
          utf8::sequenceLength(out_ + lead - 1, written_ - lead + 1) == 0)
        written_ = lead - 1;
    }
    if (size_ > 0) out_[written_] = '\0';
  }
  int written() const { return static_cast<int>(written_); }

  const FormatArg& nextArg() {
    // Static, so the returned reference outlives the call; its kind None makes it read as 0, "" or
    // a null count.
    static const FormatArg kMissing;
    return next_ < argCount_ ? args_[next_++] : kMissing;
  }

 private:
  char* out_;
  size_t size_;
  size_t written_ = 0;
  bool cut_ = false;
  const FormatArg* args_;
  size_t argCount_;
  size_t next_ = 0;
};

struct Conversion {
  bool isLong = false;
  // Positive pads on the left, negative on the right, 0 not at all.
  int32_t width = 0;
  // Limits the length only when above 0.
  int32_t precision = 0;
  int32_t radix = 10;
  char pad = ' ';
};

// Reads "[-][0](*|digits)" at p: the sign negates the value read either way.
// `pad` is given only for the width, where a leading 0 asks for zero padding.
int32_t readNumber(const char*& p, Builder& builder, char* pad) {
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  if (*p == '0') {
    if (pad != nullptr) *pad = '0';
    ++p;
  }
  int32_t value = 0;
  if (*p == '*') {
    // Read as signed, so "%*d" given -6 pads on the right just as "%-6d" does.
    value = static_cast<int16_t>(builder.nextArg().bits16());
    ++p;
  } else {
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + (*p - '0');
      // Clamping after each digit keeps the next step at 327679 or less, so a long run of digits
      // cannot overflow.
      if (value > kMaxNumber) value = kMaxNumber;
      ++p;
    }
  }
  return negative ? -value : value;
}

// Writes `value` in `radix` into `digits` (at least 34 bytes) and returns it.
// Negative values carry a '-' only in radix 10 when `isSigned`.
const char* convertNumber(uint32_t value, bool isSigned, int32_t radix, char* digits) {
  // Radix 0 would divide by zero below, radix 1 would never end the loop, and above 36 the letters
  // run out.
  if (radix < 2 || radix > 36) radix = 10;  // a radix without a meaning: plain decimal
  char reversed[33];
  int n = 0;
  bool negative = isSigned && radix == 10 && static_cast<int32_t>(value) < 0;
  // Unsigned negation also holds for the lowest value, whose magnitude 2147483648 has no positive
  // int32_t.
  uint32_t magnitude = negative ? 0u - value : value;
  // Runs at least once, so that 0 gives "0".
  do {
    uint32_t digit = magnitude % static_cast<uint32_t>(radix);
    reversed[n++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
    magnitude /= static_cast<uint32_t>(radix);
  } while (magnitude != 0);
  int out = 0;
  if (negative) digits[out++] = '-';
  while (n > 0) digits[out++] = reversed[--n];
  digits[out] = '\0';
  return digits;
}

void emit(Builder& builder, const Conversion& conv, const char* text) {
  int32_t len = 0;
  while (text[len] != '\0' && len < 0x7fffffff) ++len;
  if (conv.precision > 0 && len > conv.precision) len = conv.precision;
  // "%5s" with "abc" puts 5 - 3 = 2 pads first; text longer than the width gives a negative count,
  // which writes none.
  if (conv.width > 0) builder.putRepeated(conv.pad, conv.width - len);
  for (int32_t i = 0; i < len; ++i) builder.put(text[i]);
  if (conv.width < 0) builder.putRepeated(conv.pad, -conv.width - len);
}

}  // namespace

int formatArgs(char* out, size_t size, const char* pattern, const FormatArg* args,
               size_t argCount) {
  Builder builder(out, size, args, argCount);
  const char* p = pattern != nullptr ? pattern : "";
  while (*p != '\0') {
    if (*p != '%') {
      builder.put(*p++);
      continue;
    }
    ++p;
    Conversion conv;
    conv.width = readNumber(p, builder, &conv.pad);
    if (*p == '.') {
      ++p;
      conv.precision = readNumber(p, builder, nullptr);
    }
    bool done = false;
    // Modifiers go round again; a conversion character, or one copied as it stands, ends the loop.
    while (!done) {
      char digits[34];
      const char c = *p;
      if (c == '\0') break;  // the pattern ended inside a conversion: nothing is written
      ++p;
      switch (c) {
        case 'l':
          conv.isLong = true;
          break;
        case 'F':
        case 'N':
          break;
        case 'B':
          // "%B2d" writes 5 as "101"; 'x' ignores this radix.
          conv.radix = readNumber(p, builder, nullptr);
          break;
        case 'd':
        case 'i': {
          const FormatArg& arg = builder.nextArg();
          // Without 'l' just the low 16 bits count, taken as signed: 40000 prints as -25536.
          uint32_t value = conv.isLong ? arg.bits32()
                                       : static_cast<uint32_t>(static_cast<int32_t>(
                                             static_cast<int16_t>(arg.bits16())));
          emit(builder, conv, convertNumber(value, true, conv.radix, digits));
          done = true;
          break;
        }
        case 'u': {
          const FormatArg& arg = builder.nextArg();
          uint32_t value = conv.isLong ? arg.bits32() : arg.bits16();
          emit(builder, conv, convertNumber(value, false, conv.radix, digits));
          done = true;
          break;
        }
        case 'x': {
          const FormatArg& arg = builder.nextArg();
          uint32_t value = conv.isLong ? arg.bits32() : arg.bits16();
          emit(builder, conv, convertNumber(value, false, 16, digits));
          done = true;
          break;
        }
        case 's':
          emit(builder, conv, builder.nextArg().text());
          done = true;
          break;
        case 'n':
          // Counts what was stored, not what was cut, and uses up an argument even if that is no
          // count.
          if (int16_t* count = builder.nextArg().count()) *count = static_cast<int16_t>(builder.written());
          done = true;
          break;
        default:
          builder.put(c);
          done = true;
          break;
      }
    }
  }
  // Must precede reading the count, which finish may lower.
  builder.finish();
  return builder.written();
}

}  // namespace zarvo
