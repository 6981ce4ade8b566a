/*
 * Walks a writable text token by token, with position_ carrying the place from one call to the
 * next.
 */
#include "text/tokenizer.h"

#include <cstring>

namespace zarvo {

char* Tokenizer::next(char* text, const char* delimiters) {
  char* p = text != nullptr ? text : position_;
  if (p == nullptr) return nullptr;
  p += std::strspn(p, delimiters);
  if (*p == '\0') {
    // Rests on the NUL, so further calls with null text return null again.
    position_ = p;
    return nullptr;
  }
  char* token = p;
  p += std::strcspn(p, delimiters);
  if (*p != '\0') *p++ = '\0';
  position_ = p;
  return token;
}

const char* Tokenizer::nextOrEmpty(char* text, const char* delimiters) {
  const char* token = next(text, delimiters);
  return token != nullptr ? token : "";
}

}  // namespace zarvo
