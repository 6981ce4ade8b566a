#include "find/match.h"

#include "find/fold.h"

namespace zarvo::find {

FoldedName foldName(std::string_view name) {
  FoldedName folded;
  folded.text = find::folded(name);
  folded.initials = initialsOf(folded.text);
  return folded;
}

Match match(const FoldedName& name, std::string_view query) {
  const std::string_view text = name.text;
  size_t at = text.find(query);
  if (at == 0) return Match::Prefix;
  const bool anywhere = at != std::string_view::npos;
  for (; at != std::string_view::npos; at = text.find(query, at + 1))
    if (wordStartsAt(text, at)) return Match::WordStart;
  if (name.initials == query) return Match::Initials;
  return anywhere ? Match::Anywhere : Match::None;
}

}  // namespace zarvo::find
