#include "find/fold.h"

#include "platform/fold.h"
#include "text/utf8.h"

namespace zarvo::find {

std::string folded(std::string_view text) {
  char small[256];
  const int length = static_cast<int>(text.size());
  int needed = foldForFind(text.data(), length, small, sizeof small);
  if (needed < static_cast<int>(sizeof small)) return std::string(small, static_cast<size_t>(needed));
  std::string large(static_cast<size_t>(needed) + 1, '\0');
  needed = foldForFind(text.data(), length, large.data(), static_cast<int>(large.size()));
  large.resize(needed < static_cast<int>(large.size()) ? static_cast<size_t>(needed) : 0);
  return large;
}

std::string initialsOf(std::string_view folded) {
  std::string initials;
  for (size_t i = 0; i < folded.size(); ++i) {
    if (!wordStartsAt(folded, i)) continue;
    size_t n = utf8::sequenceLength(folded.data() + i, folded.size() - i);
    initials.append(folded.substr(i, n == 0 ? 1 : n));
  }
  return initials;
}

}  // namespace zarvo::find
