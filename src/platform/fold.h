// Text as the system compares it when finding with letter case, accents and widths
// ignored: "Jürgen" and "JURGEN", "Été" and "ete", full-width "Ｚａｒｖｏ" and "zarvo" fold
// to the same text, in every script. A text is folded once; finding is then a plain
// search of folded texts.
#pragma once

namespace zarvo {

// Folds the `length` bytes of UTF-8 at `text` into `out` (`capacity` bytes), NUL-terminated.
// Returns the folded text's length in bytes; when that is not less than `capacity`, `out`
// holds nothing to use and a buffer of that length plus one is needed. Bytes that are not
// UTF-8 are kept as they are. Spaces, punctuation and digits stay where they were, so the
// starts of words are where they were.
int foldForFind(const char* text, int length, char* out, int capacity);

}  // namespace zarvo
