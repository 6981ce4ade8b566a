/*
 * Folds a name, then takes the initials from the folded text.
 */
#include "find/match.h"

#include "find/fold.h"

namespace zarvo::find {

FoldedName foldName(std::string_view name) {
  FoldedName folded;
  folded.text = find::folded(name);
  folded.initials = initialsOf(folded.text);
  return folded;
}

}  // namespace zarvo::find
