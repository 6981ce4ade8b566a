// Splits text in place with the C library's strtok semantics, but keeps its remembered
// position in the object instead of a hidden global: one Tokenizer per use.
#pragma once

namespace zarvo {

class Tokenizer {
 public:
  // With `text`, starts over on it; with null, continues after the last token. Skips
  // leading delimiters, cuts the token at the next delimiter (overwritten with NUL) and
  // returns it, or null when no token is left. Empty `delimiters` return the rest whole.
  char* next(char* text, const char* delimiters);

  // As next(), but "" instead of null.
  const char* nextOrEmpty(char* text, const char* delimiters);

 private:
  char* position_ = nullptr;
};

}  // namespace zarvo
