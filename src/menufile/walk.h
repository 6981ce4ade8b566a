// Every block opening items can show, from [Zarvo] down through submenu items within the
// four levels: each block once, on the shortest path to it (breadth first, earlier items
// first), each with its items as the block loader lists them and what opening each does
// as the entry lookup finds it. The checker tells what it finds along this walk, and the
// find lists the items it reaches.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "menufile/reader.h"

namespace zarvo {

// A line as the reader gives it, with where it stands in the file.
struct MenuLine {
  long offset = 0;  // of its first byte
  long after = 0;   // of the first byte after its CR LF
  long number = 0;  // its line in the file, for those who count them (the walk does not)
  int legacyCodePage = 0;  // the code page it was read in, not being UTF-8; 0 for none
  std::string text;
  ListLine kind = ListLine::End;
  uint16_t itemAt = 0, itemLength = 0;  // its item text, within `text`

  // Its item text, as the lookup compares it.
  std::string_view item() const { return std::string_view(text).substr(itemAt, itemLength); }
};

constexpr size_t kNoIndex = static_cast<size_t>(-1);

// The reader's lines of a file, with the lookup of block headers the walk and the checker
// need: the header lines in the order of their texts' hashes, each beside its hash, so a
// lookup is a binary search over the hashes that compares texts only among lines of the
// same hash.
struct MenuLines {
  // A line's place in a lookup: its text's hash and its line. Among equal hashes, the lines
  // are in the order of their texts, then of their places.
  struct Key {
    uint64_t hash;
    uint32_t line;
  };
  std::vector<MenuLine> lines;
  std::vector<Key> headers;  // of the lines that begin with '[', as a header does

  // The first line whose text is `header`, a bracketed block name as a header line holds
  // it; kNoIndex for none (and for a text that does not begin with '[').
  size_t firstHeader(std::string_view header) const;
  // Sorts the lookup once the lines are all there.
  void index();
};

// Reads the open `file` from its start as the reader reads it and indexes its lines.
// false on a seek error (the lines read until a read error are kept, as the reader stops
// there too).
bool readMenuLines(int file, MenuLines& menu);

// What opening an item does, as the navigation decides it.
enum class Opening : uint8_t {
  Program,        // a program list: the launch's plan says the rest
  Block,          // a submenu whose block the walk lists (`block`)
  TextTooLong,    // its text does not fit the selection: never looked up
  BadQuotes,      // the value's first token has a quote out of place
  ProgramTooLong, // the value's first token is too long once expanded
  TooDeep,        // a submenu listed on the last level
  NameTooLong,    // a submenu whose bracketed name does not fit a level slot
  MissingBlock,   // a submenu whose block is not in the file
};

struct WalkItem {
  size_t line = 0;              // the line listing it
  size_t valueLine = kNoIndex;  // the line its lookup finds; kNoIndex when not looked up
  size_t sameAs = kNoIndex;     // an earlier item of its block whose line the lookup finds
  Opening opening = Opening::Program;
  size_t block = kNoIndex;      // for Opening::Block: the block opened, in MenuWalk::blocks
  std::string program, rest;    // the value as the lookup splits it, where looked up and kept
};

struct WalkBlock {
  std::string name;  // bracketed
  int16_t level = 0;
  size_t header = 0;           // its header line
  size_t parent = kNoIndex;    // the block whose item first opened it
  size_t parentItem = kNoIndex;  // that item, in the parent's items
  std::vector<WalkItem> items;
  size_t unlisted = kNoIndex;  // the first item line past the most a block lists
};

struct MenuWalk {
  std::vector<WalkBlock> blocks;  // blocks[0] is [Zarvo]; empty when the file has none
  std::unordered_map<std::string, size_t> blockOf;  // name -> index in blocks
};

// What the walk keeps of each item's value: the program and the rest as split, with every
// opening told (the checker plans and explains them); or only the submenus (the find lists
// items and follows submenus, it starts nothing), where an item that opens no block reads as
// Program whatever else may be wrong with it.
enum class WalkValues : uint8_t { Kept, SubmenusOnly };

MenuWalk walkMenu(const MenuLines& menu, WalkValues values = WalkValues::Kept);

}  // namespace zarvo
