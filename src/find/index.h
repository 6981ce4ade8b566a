// What the find looks in: every item of every block opening items can show (menufile/walk.h),
// each with the row it is shown as, its name folded, and where it is: the blocks from
// [Zarvo] down to its own, and its place in that block's list. Built from the file when a
// find begins and again only when the file's last-write time or size has changed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "find/match.h"
#include "menufile/reader.h"
#include "menufile/walk.h"
#include "platform/files.h"

namespace zarvo::find {

// The text between an item and its menu path on a row: a dash with a space each side.
constexpr const char* kPathDash = " \xE2\x80\x94 ";
constexpr const char* kPathStep = " > ";

struct Entry {
  uint32_t text;           // the item's text: at this offset of Index::texts, NUL-ended
  uint32_t folded;         // its text folded, at this offset of Index::folded, then its initials
  uint16_t textLength, foldedLength, initialsLength;
  int16_t level;           // of its block
  int16_t listIndex;       // its place in its block's list
  uint32_t block;          // its block, in Index::paths
  uint32_t line;           // the line listing it, for file order
};

struct Index {
  // Sorted shallower menus first, then in file order: the order of equal matches.
  std::vector<Entry> entries;
  // The entries' texts one after another, each ended by a NUL; their folded names, each
  // followed by its initials.
  std::string texts, folded;
  // For each block, the bracketed block names from [Zarvo] down to it, and the path a row
  // shows ("Menu > Submenu"; empty for [Zarvo]).
  std::vector<std::vector<std::string>> paths;
  std::vector<std::string> shownPaths;
  bool built = false;
  FileStamp stamp;  // of the file it was built from
  int reads = 0;    // how often the file was read for it

  // The item text of `entry` (its data() NUL-ended).
  std::string_view text(const Entry& entry) const { return {texts.data() + entry.text, entry.textLength}; }
  // Its name, folded, and the initials of its words.
  std::string_view foldedText(const Entry& entry) const { return {folded.data() + entry.folded, entry.foldedLength}; }
  std::string_view initials(const Entry& entry) const {
    return {folded.data() + entry.folded + entry.foldedLength, entry.initialsLength};
  }
};

// Builds `index` from the lines of a file.
void buildIndex(const MenuLines& lines, Index& index);

// Brings `index` up to date with the menu file: read and built when it never was or the
// file's stamp has changed since; otherwise left as it is. A file that cannot be read gives
// an empty index, read again next time. Shows nothing.
void refreshIndex(MenuFile& menu, Index& index);

// The row `entry` is listed as: "Item text — Menu > Submenu", the text alone for the
// items of [Zarvo]. It begins with the item's text.
std::string rowOf(const Index& index, const Entry& entry);

}  // namespace zarvo::find
