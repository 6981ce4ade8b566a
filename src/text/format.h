// The printf-like text builder.
//
// Pattern grammar at each '%': an optional '-' (pad on the right), an optional '0' (pad
// with zeros), a width from '*' (the next 16-bit argument) or digits; optionally '.' and a
// precision read the same way; then modifiers 'l' (32-bit integer), 'F' and 'N' (far and
// near string pointers: both ordinary pointers here), 'B' followed by a radix; then one of
//   d i  a signed integer        u  an unsigned integer      x  an integer in radix 16
//   s    a string                n  store the count so far into an int16_t*
// Any other character is copied, dropping the conversion (so "%%" writes '%').
//
// The builder is type-safe: arguments are packed with their types and taken in order as
// the pattern asks for them. A missing or mistyped argument reads as 0 or "" and an 'n'
// without an int16_t* stores nothing. The pattern is never read past its NUL, and the
// output never past its size: a result that does not fit is cut at size - 1 characters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zarvo {

class FormatArg {
 public:
  enum class Kind { None, Signed16, Unsigned16, Signed32, Unsigned32, String, Count };

  FormatArg() = default;
  template <typename T>
    requires std::is_integral_v<T>
  FormatArg(T value)  // NOLINT: implicit on purpose, see format() below
      : kind_(sizeof(T) <= 2 ? (std::is_signed_v<T> ? Kind::Signed16 : Kind::Unsigned16)
                             : (std::is_signed_v<T> ? Kind::Signed32 : Kind::Unsigned32)),
        integer_(static_cast<uint32_t>(value)) {}
  FormatArg(const char* text) : kind_(Kind::String), text_(text) {}  // NOLINT
  FormatArg(std::nullptr_t) : kind_(Kind::String) {}                 // NOLINT
  FormatArg(int16_t* count) : kind_(Kind::Count), count_(count) {}   // NOLINT

  Kind kind() const { return kind_; }
  bool isInteger() const;
  // The value as the pattern's 16-bit slot: the low 16 bits (0 for a non-integer).
  uint16_t bits16() const;
  // The value widened to 32 bits by its own type (0 for a non-integer).
  uint32_t bits32() const;
  const char* text() const { return kind_ == Kind::String && text_ != nullptr ? text_ : ""; }
  int16_t* count() const { return kind_ == Kind::Count ? count_ : nullptr; }

 private:
  Kind kind_ = Kind::None;
  uint32_t integer_ = 0;
  const char* text_ = nullptr;
  int16_t* count_ = nullptr;
};

// Builds into `out` of `size` bytes (size >= 1). Returns the number of characters written,
// not counting the NUL.
int formatArgs(char* out, size_t size, const char* pattern, const FormatArg* args, size_t argCount);

template <typename... Args>
int formatTo(char* out, size_t size, const char* pattern, const Args&... args) {
  const FormatArg packed[] = {FormatArg(args)..., FormatArg()};
  return formatArgs(out, size, pattern, packed, sizeof...(Args));
}

template <size_t N, typename... Args>
int format(char (&out)[N], const char* pattern, const Args&... args) {
  return formatTo(out, N, pattern, args...);
}

}  // namespace zarvo
