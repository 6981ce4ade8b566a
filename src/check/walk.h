// The walk of blocks and items: the blocks opening items can show, from [Zarvo] down, each
// item as the block loader lists it, the line its lookup finds, and what opening it does.
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check/indexed_file.h"

namespace zarvo::check {

// A submenu item that opens a block of the file.
struct Edge {
  size_t from, to;  // blocks, by index in Report::blocks
  long line;        // of the submenu item
};

// What the walk learns beside the report, for the passes after it.
struct Walk {
  std::unordered_map<std::string, size_t> blockOf;  // name -> index in Report::blocks
  std::unordered_set<std::string> wanted;           // block names reachable items ask for
  std::unordered_set<std::string> wantedLoose;      // ... and their loose keys
  std::vector<Edge> edges;
};

// Lists report.blocks and their items, with the findings about them.
void walkBlocks(const IndexedFile& file, const Settings& settings, const InitialDirectory& initial,
                Report& report, Walk& walk);

}  // namespace zarvo::check
