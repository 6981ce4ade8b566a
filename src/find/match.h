// How well a name matches what was typed, best first: the name starts with it; a word of
// the name does; it is the initials of the name's words, or of its first words ("mp" for
// "Media Player" and "Media Player 2"); it is anywhere in the name.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "find/fold.h"

namespace zarvo::find {

enum class Match : uint8_t { Prefix, WordStart, Initials, Anywhere, None };
constexpr int kMatchKinds = 4;  // Prefix .. Anywhere

// A name ready to be matched: folded, with its initials.
struct FoldedName {
  std::string text;
  std::string initials;
};

FoldedName foldName(std::string_view name);

// How the name folded as `text`, with the initials `initials`, matches `query` (itself
// folded, not empty): inline, as the find calls it for every name at every key.
inline Match match(std::string_view text, std::string_view initials, std::string_view query) {
  size_t at = text.find(query);
  if (at == 0) return Match::Prefix;
  const bool anywhere = at != std::string_view::npos;
  for (; at != std::string_view::npos; at = text.find(query, at + 1))
    if (wordStartsAt(text, at)) return Match::WordStart;
  // The initials of the first words: "mp" for "Media Player" and "Media Player 2". Their
  // first byte tells most names apart before a comparison is called.
  if (initials.size() >= query.size() && initials[0] == query[0] && initials.compare(0, query.size(), query) == 0)
    return Match::Initials;
  return anywhere ? Match::Anywhere : Match::None;
}

inline Match match(const FoldedName& name, std::string_view query) { return match(name.text, name.initials, query); }

}  // namespace zarvo::find
