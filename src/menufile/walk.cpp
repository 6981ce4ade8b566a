#include "menufile/walk.h"

#include <algorithm>

#include "menufile/line_reader.h"
#include "text/text.h"
#include "text/tokenizer.h"

namespace zarvo {

namespace {

class Walker {
 public:
  Walker(const MenuLines& menu, MenuWalk& walk) : menu_(menu), walk_(walk) {}

  void walkBlock(size_t index);

 private:
  void lookUp(size_t block, size_t header, WalkItem& item, const std::vector<size_t>& listed);
  void openSubmenu(size_t block, size_t itemIndex, WalkItem& item);

  const MenuLines& menu_;
  MenuWalk& walk_;
};

void Walker::walkBlock(size_t index) {
  const size_t header = walk_.blocks[index].header;
  const std::vector<MenuLine>& lines = menu_.lines;
  std::vector<size_t> listed;
  size_t i = header + 1;
  for (; i < lines.size() && static_cast<int>(listed.size()) < kMaxListedItems; ++i) {
    if (lines[i].kind == ListLine::Comment) continue;
    if (lines[i].kind == ListLine::End) break;
    listed.push_back(i);
  }
  if (static_cast<int>(listed.size()) == kMaxListedItems) {
    while (i < lines.size() && lines[i].kind == ListLine::Comment) ++i;
    if (i < lines.size() && lines[i].kind == ListLine::Item) walk_.blocks[index].unlisted = i;
  }
  walk_.blocks[index].items.reserve(listed.size());
  for (size_t n = 0; n < listed.size(); ++n) {
    WalkItem item;
    item.line = listed[n];
    lookUp(index, header, item, listed);
    if (item.opening == Opening::Block && item.sameAs == kNoIndex) openSubmenu(index, n, item);
    walk_.blocks[index].items.push_back(std::move(item));
  }
}

// As findEntry looks the item up: the first line after the block's header with its text.
void Walker::lookUp(size_t block, size_t header, WalkItem& item, const std::vector<size_t>& listed) {
  const MenuLine& line = menu_.lines[item.line];
  if (!selectionFits(line.item.c_str())) {
    item.opening = Opening::TextTooLong;
    return;
  }
  const std::vector<size_t>& same = menu_.itemLines.at(line.item);
  item.valueLine = *std::upper_bound(same.begin(), same.end(), header);
  if (item.valueLine != item.line) {
    // An earlier item of this block (the items listed so far), by its line.
    const size_t before = walk_.blocks[block].items.size();
    auto earlier = std::lower_bound(listed.begin(), listed.begin() + static_cast<long>(before), item.valueLine);
    if (earlier != listed.begin() + static_cast<long>(before) && *earlier == item.valueLine) {
      const size_t at = static_cast<size_t>(earlier - listed.begin());
      const WalkItem& first = walk_.blocks[block].items[at];
      item.sameAs = at;
      item.opening = first.opening;
      item.block = first.block;
      item.program = first.program;
      item.rest = first.rest;
      return;
    }
  }
  char copy[kLineSize];
  if (!copyWhole(copy, menu_.lines[item.valueLine].text.c_str())) {  // a reader line always fits
    item.opening = Opening::ProgramTooLong;
    return;
  }
  Tokenizer tokens;
  itemTextOf(copy, tokens);
  char program[kProgramSize];
  char rest[kRestSize];
  switch (splitValue(tokens, program, rest)) {
    case ValueSplit::BadQuotes: item.opening = Opening::BadQuotes; return;
    case ValueSplit::TooLong: item.opening = Opening::ProgramTooLong; return;
    case ValueSplit::Ok: break;
  }
  item.program = program;
  item.rest = rest;
  item.opening = item.program == kSubmenuMarker ? Opening::Block : Opening::Program;
}

// A submenu item: the block it opens on the next level, found in the file.
void Walker::openSubmenu(size_t block, size_t itemIndex, WalkItem& item) {
  const int16_t level = walk_.blocks[block].level;
  const std::string name = "[" + menu_.lines[item.line].item + "]";
  if (!opensBelow(level)) {
    item.opening = Opening::TooDeep;
    return;
  }
  if (!blockNameFits(name.c_str())) {
    item.opening = Opening::NameTooLong;
    return;
  }
  auto header = menu_.firstLine.find(name);
  if (header == menu_.firstLine.end()) {
    item.opening = Opening::MissingBlock;
    return;
  }
  auto known = walk_.blockOf.find(name);
  if (known != walk_.blockOf.end()) {
    item.block = known->second;
    return;
  }
  WalkBlock next;
  next.name = name;
  next.level = static_cast<int16_t>(level + 1);
  next.header = header->second;
  next.parent = block;
  next.parentItem = itemIndex;
  item.block = walk_.blocks.size();
  walk_.blockOf[name] = item.block;
  walk_.blocks.push_back(std::move(next));
}

}  // namespace

bool readMenuLines(int file, MenuLines& menu) {
  if (seekFile(file, 0, 0) != 0) return false;
  LineReader reader(file);
  char line[kLineSize];
  for (int length; (length = reader.next(line, kReadSize)) >= 0;) {
    MenuLine r;
    r.offset = reader.lineStart();
    r.after = reader.lineAfter();
    if (reader.lastLineLegacy()) r.legacyCodePage = reader.legacyCodePage();
    r.text.assign(line, static_cast<size_t>(length));
    r.kind = listLineKind(line);
    Tokenizer tokens;
    r.item = itemTextOf(line, tokens);  // cuts `line`, which is done with
    menu.lines.push_back(std::move(r));
  }
  menu.firstLine.reserve(menu.lines.size());
  menu.itemLines.reserve(menu.lines.size());
  for (size_t i = 0; i < menu.lines.size(); ++i) {
    menu.firstLine.emplace(menu.lines[i].text, i);
    menu.itemLines[menu.lines[i].item].push_back(i);
  }
  return true;
}

MenuWalk walkMenu(const MenuLines& menu) {
  MenuWalk walk;
  auto top = menu.firstLine.find(kTopBlock);
  if (top == menu.firstLine.end()) return walk;
  WalkBlock first;
  first.name = kTopBlock;
  first.header = top->second;
  walk.blocks.push_back(std::move(first));
  walk.blockOf[kTopBlock] = 0;
  Walker walker(menu, walk);
  // Breadth first: each block on the lowest level any path reaches it on.
  for (size_t i = 0; i < walk.blocks.size(); ++i) walker.walkBlock(i);
  return walk;
}

}  // namespace zarvo
