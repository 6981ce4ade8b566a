#include "find/rank.h"

#include "find/fold.h"

namespace zarvo::find {

std::vector<size_t> results(const Index& index, std::string_view typed) {
  std::vector<size_t> found;
  const std::string query = folded(typed);
  if (query.empty()) return found;
  // The entries are in tie order already, so a bucket per kind of match keeps it.
  std::vector<size_t> kinds[kMatchKinds];
  for (std::vector<size_t>& kind : kinds) kind.reserve(index.entries.size() / 8);
  for (size_t i = 0; i < index.entries.size(); ++i) {
    const Match kind = match(index.entries[i].name, query);
    if (kind != Match::None) kinds[static_cast<int>(kind)].push_back(i);
  }
  found.reserve(kinds[0].size() + kinds[1].size() + kinds[2].size() + kinds[3].size());
  for (const std::vector<size_t>& kind : kinds) found.insert(found.end(), kind.begin(), kind.end());
  return found;
}

}  // namespace zarvo::find
