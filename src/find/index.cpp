#include "find/index.h"

#include <algorithm>

#include "platform/files.h"

namespace zarvo::find {

void buildIndex(const MenuLines& lines, Index& index) {
  index.entries.clear();
  index.paths.clear();
  index.shownPaths.clear();
  const MenuWalk walk = walkMenu(lines);
  index.paths.resize(walk.blocks.size());
  index.shownPaths.resize(walk.blocks.size());
  // Shallower menus first, then file order: a block's items lie together under its header,
  // so the blocks in that order give their items in it.
  std::vector<size_t> order(walk.blocks.size());
  size_t count = 0;
  for (size_t b = 0; b < walk.blocks.size(); ++b) {
    const WalkBlock& block = walk.blocks[b];
    order[b] = b;
    count += block.items.size();
    // A parent comes before its children in the walk.
    if (block.parent != kNoIndex) {
      index.paths[b] = index.paths[block.parent];
      const std::string& parentPath = index.shownPaths[block.parent];
      const std::string bare = block.name.substr(1, block.name.size() - 2);
      index.shownPaths[b] = parentPath.empty() ? bare : parentPath + kPathStep + bare;
    }
    index.paths[b].push_back(block.name);
  }
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const WalkBlock& x = walk.blocks[a];
    const WalkBlock& y = walk.blocks[b];
    return x.level != y.level ? x.level < y.level : x.header < y.header;
  });
  index.entries.resize(count);
  size_t at = 0;
  for (size_t b : order) {
    const WalkBlock& block = walk.blocks[b];
    for (size_t i = 0; i < block.items.size(); ++i) {
      Entry& entry = index.entries[at++];
      entry.text = lines.lines[block.items[i].line].item;
      entry.name = foldName(entry.text);
      entry.level = block.level;
      entry.block = b;
      entry.listIndex = static_cast<int16_t>(i);
      entry.line = block.items[i].line;
    }
  }
  index.built = true;
}

void refreshIndex(MenuFile& menu, Index& index) {
  FileStamp stamp;
  const bool stamped = !menu.nameTooLong && fileStamp(menu.record.path, stamp);
  if (index.built && stamped && stamp == index.stamp) return;
  MenuLines lines;
  bool read = false;
  if (!menu.nameTooLong) {
    const int file = openFile(nullptr, menu.record, kOfReopen | kOfRead);
    if (file != kFileError) {
      read = readMenuLines(file, lines);
      closeFile(file);
    }
  }
  ++index.reads;
  buildIndex(lines, index);
  // Not stamped, or not read: asked again next time.
  index.built = read && stamped;
  index.stamp = stamp;
}

std::string rowOf(const Index& index, const Entry& entry) {
  const std::string& path = index.shownPaths[entry.block];
  return path.empty() ? entry.text : entry.text + kPathDash + path;
}

}  // namespace zarvo::find
