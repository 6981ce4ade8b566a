// How well a name matches what was typed, best first: the name starts with it; a word of
// the name does; it is the initials of the name's words ("mp" for "Media Player"); it is
// anywhere in the name.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zarvo::find {

enum class Match : uint8_t { Prefix, WordStart, Initials, Anywhere, None };
constexpr int kMatchKinds = 4;  // Prefix .. Anywhere

// A name ready to be matched: folded, with its initials.
struct FoldedName {
  std::string text;
  std::string initials;
};

FoldedName foldName(std::string_view name);

// How `name` matches `query` (itself folded, not empty).
Match match(const FoldedName& name, std::string_view query);

}  // namespace zarvo::find
