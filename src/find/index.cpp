#include "find/index.h"

#include <algorithm>

#include "find/fold.h"
#include "platform/files.h"

namespace zarvo::find {

void buildIndex(const MenuLines& lines, Index& index) {
  index.entries.clear();
  index.paths.clear();
  index.shownPaths.clear();
  const MenuWalk walk = walkMenu(lines, WalkValues::SubmenusOnly);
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
  index.texts.clear();
  index.folded.clear();
  size_t at = 0;
  for (size_t b : order) {
    const WalkBlock& block = walk.blocks[b];
    for (size_t i = 0; i < block.items.size(); ++i) {
      Entry& entry = index.entries[at++];
      // A line holds at most 253 characters, so its item text, folded or not, fits 16 bits.
      const std::string_view text = lines.lines[block.items[i].line].item();
      entry.text = static_cast<uint32_t>(index.texts.size());
      entry.textLength = static_cast<uint16_t>(text.size());
      index.texts.append(text);
      index.texts.push_back('\0');
      const size_t foldedAt = index.folded.size();
      appendFolded(text, index.folded);
      const size_t initialsAt = index.folded.size();
      // The initials are never longer than the name: with room for them made first, the
      // name they are read from stays where it is.
      index.folded.reserve(initialsAt + (initialsAt - foldedAt));
      appendInitials(std::string_view(index.folded).substr(foldedAt, initialsAt - foldedAt), index.folded);
      entry.folded = static_cast<uint32_t>(foldedAt);
      entry.foldedLength = static_cast<uint16_t>(initialsAt - foldedAt);
      entry.initialsLength = static_cast<uint16_t>(index.folded.size() - initialsAt);
      entry.level = block.level;
      entry.block = static_cast<uint32_t>(b);
      entry.listIndex = static_cast<int16_t>(i);
      entry.line = static_cast<uint32_t>(block.items[i].line);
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
  std::string row(index.text(entry));
  if (!path.empty()) row.append(kPathDash).append(path);
  return row;
}

}  // namespace zarvo::find
