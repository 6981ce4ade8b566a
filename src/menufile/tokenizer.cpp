/*
 * Cuts tokens out of the caller's text in place, resuming after the last cut when given null.
 */
#include "menufile/tokenizer.h"

#include <cstring>

namespace zarvo {

char* Tokenizer::next(char* text, const char* delimiters) {
  char* p = text != nullptr ? text : position_;
  if (p == nullptr) return nullptr;
  p += std::strspn(p, delimiters);
  if (*p == '\0') {
    position_ = p;
    return nullptr;
  }
  char* token = p;
  p += std::strcspn(p, delimiters);
  // Stepping past the terminator would make the next call read beyond the text.
  if (*p != '\0') *p++ = '\0';
  position_ = p;
  return token;
}

char* Tokenizer::nextOrEmpty(char* text, const char* delimiters) {
  static char empty[1];
  // A caller may have overwritten this shared byte.
  empty[0] = '\0';
  char* token = next(text, delimiters);
  return token != nullptr ? token : empty;
}

}  // namespace zarvo
