#include "find/rank.h"

#include "find/fold.h"

namespace zarvo::find {

std::vector<size_t> results(const Index& index, std::string_view typed) {
  std::vector<size_t> found;
  const std::string query = folded(typed);
  if (query.empty()) return found;
  // The entries are in tie order already: each entry's kind of match in one pass, then the
  // matches placed kind after kind in that order.
  const size_t count = index.entries.size();
  std::vector<Match> kinds(count);
  size_t starts[kMatchKinds + 1] = {};
  for (size_t i = 0; i < count; ++i) {
    const Entry& entry = index.entries[i];
    kinds[i] = match(index.foldedText(entry), index.initials(entry), query);
    if (kinds[i] != Match::None) ++starts[static_cast<int>(kinds[i]) + 1];
  }
  for (int kind = 1; kind <= kMatchKinds; ++kind) starts[kind] += starts[kind - 1];
  found.resize(starts[kMatchKinds]);
  for (size_t i = 0; i < count; ++i)
    if (kinds[i] != Match::None) found[starts[static_cast<int>(kinds[i])]++] = i;
  return found;
}

}  // namespace zarvo::find
