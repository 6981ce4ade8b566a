#include "menufile/program_list.h"

#include <climits>
#include <cstring>

#include "menufile/limits.h"
#include "platform/environment.h"
#include "text/text.h"

namespace zarvo {

char* ProgramList::next() {
  if (status_ != Status::Ok || position_ == nullptr) return nullptr;
  char* p = position_ + std::strspn(position_, kListSeparators);
  position_ = p;
  if (*p == '\0') return nullptr;
  if (*p != kQuote) {
    // As the tokenizer: up to the next separator, which is overwritten.
    char* token = p;
    p += std::strcspn(p, kListSeparators);
    if (*p != '\0') *p++ = '\0';
    position_ = p;
    return token;
  }
  char* token = p + 1;
  char* close = std::strchr(token, kQuote);
  if (close == nullptr) {
    status_ = Status::Unclosed;
    return nullptr;
  }
  const char after = close[1];
  if (after != '\0' && std::strchr(kListSeparators, after) == nullptr) {
    status_ = Status::TextAfterQuote;
    return nullptr;
  }
  *close = '\0';
  p = close + 1;
  if (*p != '\0') *p++ = '\0';  // the separator after the quote, as the tokenizer cuts it
  position_ = p;
  return token;
}

const char* ProgramList::rest() const { return position_ != nullptr ? position_ : ""; }

namespace {

// Whether the text between two '%' can name a variable at all.
bool canNameVariable(const char* name) { return name[0] != '\0' && std::strchr(name, '=') == nullptr; }

// Whether `name` names a variable that is defined.
bool definedVariable(const char* name) {
  char none[1];
  return canNameVariable(name) && environmentVariable(name, none, sizeof none) >= 0;
}

}  // namespace

bool expandVariables(const char* token, char* buffer, size_t size, bool* undefined) {
  if (undefined != nullptr) *undefined = false;
  if (size == 0) return false;
  buffer[0] = '\0';
  // Names are cut out of a copy of the token for their lookup; a token longer than a
  // line (as read, converted to UTF-8 from the legacy code page) is none of a menu file's.
  char text[kLineSize];
  if (!copyWhole(text, token)) return false;

  size_t used = 0;
  auto refuse = [&] {
    buffer[0] = '\0';
    return false;
  };
  for (size_t i = 0; text[i] != '\0';) {
    char* close = text[i] == kVariableMark ? std::strchr(text + i + 1, kVariableMark) : nullptr;
    if (close == nullptr) {  // an ordinary character, a lone '%' included
      if (used + 1 >= size) return refuse();
      buffer[used++] = text[i++];
      continue;
    }
    const size_t end = static_cast<size_t>(close - text);  // the closing '%'
    *close = '\0';
    const char* name = text + i + 1;
    const size_t room = size - used;
    const int lookupSize = room > INT_MAX ? INT_MAX : static_cast<int>(room);
    const int length = canNameVariable(name) ? environmentVariable(name, buffer + used, lookupSize) : -1;
    *close = '%';
    if (length >= 0) {
      if (static_cast<size_t>(length) >= room) return refuse();
      used += static_cast<size_t>(length);
    } else {
      // No variable: the reference stays as written, both its '%' included.
      if (undefined != nullptr) *undefined = true;
      if (used + (end - i + 1) >= size) return refuse();
      for (size_t j = i; j <= end; ++j) buffer[used++] = text[j];
    }
    i = end + 1;
  }
  buffer[used] = '\0';
  return true;
}

bool firstUndefinedVariable(const char* token, char* name, size_t size) {
  if (size > 0) name[0] = '\0';
  char text[kLineSize];
  if (!copyWhole(text, token)) return false;
  for (char* p = std::strchr(text, kVariableMark); p != nullptr;) {
    char* close = std::strchr(p + 1, kVariableMark);
    if (close == nullptr) return false;
    *close = '\0';
    if (!definedVariable(p + 1)) {
      copyForDisplay(name, size, p + 1);
      return true;
    }
    p = std::strchr(close + 1, kVariableMark);
  }
  return false;
}

}  // namespace zarvo
