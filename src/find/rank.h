// The results of a find: the entries whose names match what was typed, best match first,
// and among equal matches shallower menus first, then file order.
#pragma once
#include <string_view>
#include <vector>

#include "find/index.h"

namespace zarvo::find {

// The entries of `index` matching `typed` (as typed: it is folded here), ranked; none for
// an empty text.
std::vector<size_t> results(const Index& index, std::string_view typed);

}  // namespace zarvo::find
