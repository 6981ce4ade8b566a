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
  std::string item;  // its item text, as the lookup compares it
};

constexpr size_t kNoIndex = static_cast<size_t>(-1);

// The reader's lines of a file, with the lookups the walk needs: the lines in the order of
// their texts' hashes, their texts and their places (and the same for item texts), so each
// lookup is a binary search that compares texts only where the hashes are equal, and the
// whole index is a few arrays.
struct MenuLines {
  std::vector<MenuLine> lines;
  std::vector<uint32_t> byText, byItem;
  std::vector<uint64_t> textHash, itemHash;  // by line

  // The first line whose text is `text`; kNoIndex for none.
  size_t firstLine(std::string_view text) const;
  // The first line after line `after` whose item text is `item`; kNoIndex for none.
  size_t itemLineAfter(std::string_view item, size_t after) const;
  // Sorts the lookups once the lines are all there.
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
  std::string program, rest;    // the value as the lookup splits it, where looked up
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

MenuWalk walkMenu(const MenuLines& menu);

}  // namespace zarvo
