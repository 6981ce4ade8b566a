// What the find looks in: every item of every block opening items can show (menufile/walk.h),
// each with the row it is shown as, its name folded, and where it is: the blocks from
// [Zarvo] down to its own, and its place in that block's list. Built from the file when a
// find begins and again only when the file's last-write time or size has changed.
#pragma once
#include <cstdint>
#include <string>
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
  std::string text;     // the item's text
  FoldedName name;      // the item text, folded
  int16_t level;        // of its block
  size_t block;         // its block, in Index::paths
  int16_t listIndex;    // its place in its block's list
  size_t line;          // the line listing it, for file order
};

struct Index {
  // Sorted shallower menus first, then in file order: the order of equal matches.
  std::vector<Entry> entries;
  // For each block, the bracketed block names from [Zarvo] down to it, and the path a row
  // shows ("Menu > Submenu"; empty for [Zarvo]).
  std::vector<std::vector<std::string>> paths;
  std::vector<std::string> shownPaths;
  bool built = false;
  FileStamp stamp;  // of the file it was built from
  int reads = 0;    // how often the file was read for it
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
