// The program list of an item's value: its tokens, their quotes, their variables.
//
// Tokens are separated by any run of ',' and ' '. A token that begins with '"' is quoted:
// it runs to the next '"', the quotes are not part of it, and commas and spaces inside
// are kept. The closing quote must be followed by a separator or the end of the text; a
// '"' anywhere else in a token is an ordinary character. Text without a '"' splits
// exactly as the tokenizer splits it with ", " (strtok).
//
// Each token is then expanded (expandVariables): %NAME% becomes the value of the
// environment variable NAME. Text without a '%' is left exactly as it is.
//
// The reader splits off an item's first token this way and the launch sequence the
// later ones; anything else that reads program lists uses the same functions, so that
// every reader of a menu file agrees on them.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zarvo {

constexpr char kQuote = '"';
constexpr char kVariableMark = '%';  // around a variable's name: %NAME%
constexpr const char* kListSeparators = ", ";

// Splits a program list in place: each token is cut out with a NUL, as the tokenizer
// cuts, so the text it is given must outlive the tokens.
class ProgramList {
 public:
  enum class Status : uint8_t {
    Ok,
    Unclosed,        // an opening quote with no closing one
    TextAfterQuote,  // a closing quote followed by something other than a separator
  };

  explicit ProgramList(char* text) : position_(text) {}

  // The next token without its quotes ("" for a quoted empty token), or null when no
  // token is left or a quote is out of place (status() then says which). After either,
  // it gives null again.
  char* next();

  // The text after the separator that ended the last token, as the tokenizer's
  // continuation with no delimiters gives it: the rest of the line, "" at its end.
  const char* rest() const;

  Status status() const { return status_; }

 private:
  char* position_;
  Status status_ = Status::Ok;
};

// Copies `token` into `buffer` of `size` bytes with each %NAME% replaced by the value of
// the environment variable NAME (letter case ignored). A reference that names no variable
// stays as written, both its '%' included, and the scan goes on after its closing '%';
// that holds for an undefined NAME, an empty one (so "%%" is two percent signs, not an
// escape) and one holding '=' (the system's hidden per-drive directories are no menu
// file's business). A '%' with no closing one is an ordinary character. Values are not
// expanded again. The result is used whole or not at all: false, with the buffer "", when
// it does not fit. `undefined`, when given, is set to whether any reference stayed as
// written.
[[nodiscard]] bool expandVariables(const char* token, char* buffer, size_t size,
                                   bool* undefined = nullptr);

template <size_t N>
[[nodiscard]] bool expandVariables(const char* token, char (&buffer)[N], bool* undefined = nullptr) {
  return expandVariables(token, buffer, N, undefined);
}

// The name of the first reference in `token` that expandVariables leaves as written,
// into `name` (cut to fit: it is only shown); false when every reference is replaced.
bool firstUndefinedVariable(const char* token, char* name, size_t size);

}  // namespace zarvo
