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
  item.valueLine = menu_.itemLineAfter(line.item, header);  // the item's own line at the latest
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
  const size_t header = menu_.firstLine(name);
  if (header == kNoIndex) {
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
  next.header = header;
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
  menu.index();
  return true;
}

namespace {

uint64_t hashOf(std::string_view text) { return std::hash<std::string_view>()(text); }

// Whether line `a` comes before the text `text` of hash `hash` at line `line`: by hash,
// then text, then place.
bool before(uint64_t hashA, std::string_view textA, size_t a, uint64_t hash, std::string_view text, size_t line) {
  if (hashA != hash) return hashA < hash;
  const int order = textA.compare(text);
  return order != 0 ? order < 0 : a < line;
}

}  // namespace

void MenuLines::index() {
  const size_t count = lines.size();
  textHash.resize(count);
  itemHash.resize(count);
  byText.resize(count);
  for (size_t i = 0; i < count; ++i) {
    textHash[i] = hashOf(lines[i].text);
    itemHash[i] = hashOf(lines[i].item);
    byText[i] = static_cast<uint32_t>(i);
  }
  byItem = byText;
  std::sort(byText.begin(), byText.end(), [&](uint32_t a, uint32_t b) {
    return before(textHash[a], lines[a].text, a, textHash[b], lines[b].text, b);
  });
  std::sort(byItem.begin(), byItem.end(), [&](uint32_t a, uint32_t b) {
    return before(itemHash[a], lines[a].item, a, itemHash[b], lines[b].item, b);
  });
}

size_t MenuLines::firstLine(std::string_view text) const {
  const uint64_t hash = hashOf(text);
  auto at = std::lower_bound(byText.begin(), byText.end(), 0u, [&](uint32_t line, unsigned) {
    return before(textHash[line], lines[line].text, line, hash, text, 0);
  });
  return at != byText.end() && textHash[*at] == hash && lines[*at].text == text ? *at : kNoIndex;
}

size_t MenuLines::itemLineAfter(std::string_view item, size_t after) const {
  const uint64_t hash = hashOf(item);
  auto at = std::lower_bound(byItem.begin(), byItem.end(), 0u, [&](uint32_t line, unsigned) {
    return before(itemHash[line], lines[line].item, line, hash, item, after + 1);
  });
  return at != byItem.end() && itemHash[*at] == hash && lines[*at].item == item ? *at : kNoIndex;
}

MenuWalk walkMenu(const MenuLines& menu) {
  MenuWalk walk;
  const size_t top = menu.firstLine(kTopBlock);
  if (top == kNoIndex) return walk;
  WalkBlock first;
  first.name = kTopBlock;
  first.header = top;
  walk.blocks.push_back(std::move(first));
  walk.blockOf[kTopBlock] = 0;
  Walker walker(menu, walk);
  // Breadth first: each block on the lowest level any path reaches it on.
  for (size_t i = 0; i < walk.blocks.size(); ++i) walker.walkBlock(i);
  return walk;
}

}  // namespace zarvo
