#include "find/index.h"

#include <algorithm>

#include "platform/files.h"

namespace zarvo::find {

void buildIndex(const MenuLines& lines, Index& index) {
  index.entries.clear();
  index.paths.clear();
  const MenuWalk walk = walkMenu(lines);
  index.paths.resize(walk.blocks.size());
  std::vector<std::string> shownPaths(walk.blocks.size());  // "Menu > Submenu"
  size_t count = 0;
  for (const WalkBlock& block : walk.blocks) count += block.items.size();
  index.entries.reserve(count);
  for (size_t b = 0; b < walk.blocks.size(); ++b) {
    const WalkBlock& block = walk.blocks[b];
    // A parent comes before its children in the walk.
    if (block.parent != kNoIndex) {
      index.paths[b] = index.paths[block.parent];
      const std::string& parentPath = shownPaths[block.parent];
      const std::string bare = block.name.substr(1, block.name.size() - 2);
      shownPaths[b] = parentPath.empty() ? bare : parentPath + kPathStep + bare;
    }
    index.paths[b].push_back(block.name);
    for (size_t i = 0; i < block.items.size(); ++i) {
      const std::string& text = lines.lines[block.items[i].line].item;
      Entry entry;
      entry.row = shownPaths[b].empty() ? text : text + kPathDash + shownPaths[b];
      entry.textLength = text.size();
      entry.name = foldName(text);
      entry.level = block.level;
      entry.block = b;
      entry.listIndex = static_cast<int16_t>(i);
      entry.line = block.items[i].line;
      index.entries.push_back(std::move(entry));
    }
  }
  std::stable_sort(index.entries.begin(), index.entries.end(), [](const Entry& a, const Entry& b) {
    return a.level != b.level ? a.level < b.level : a.line < b.line;
  });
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

std::string itemText(const Entry& entry) { return entry.row.substr(0, entry.textLength); }

}  // namespace zarvo::find
