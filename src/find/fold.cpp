/*
 * Folds names and collects word initials, appending to a caller's string so that many names can
 * share one buffer. folded() and initialsOf() wrap the appending forms.
 */
#include "find/fold.h"

#include "platform/fold.h"
#include "text/utf8.h"

namespace zarvo::find {

void appendFolded(std::string_view text, std::string& out) {
  char small[256];
  const int length = static_cast<int>(text.size());
  int needed = foldForFind(text.data(), length, small, sizeof small);
  // A result of 255 bytes is taken from the stack buffer; 256 or more folds again into a larger
  // one.
  if (needed < static_cast<int>(sizeof small)) {
    out.append(small, static_cast<size_t>(needed));
    return;
  }
  std::string large(static_cast<size_t>(needed) + 1, '\0');
  needed = foldForFind(text.data(), length, large.data(), static_cast<int>(large.size()));
  if (needed < static_cast<int>(large.size())) out.append(large.data(), static_cast<size_t>(needed));
}

std::string folded(std::string_view text) {
  std::string out;
  appendFolded(text, out);
  return out;
}

// `folded` may view `out` itself, as in buildIndex(); room must then be reserved first, since
// growth would move the bytes being read.
void appendInitials(std::string_view folded, std::string& out) {
  for (size_t i = 0; i < folded.size(); ++i) {
    if (!wordStartsAt(folded, i)) continue;
    size_t n = utf8::sequenceLength(folded.data() + i, folded.size() - i);
    out.append(folded.substr(i, n == 0 ? 1 : n));
  }
}

std::string initialsOf(std::string_view folded) {
  std::string out;
  appendInitials(folded, out);
  return out;
}

}  // namespace zarvo::find
