#include "menufile/walk.h"

#include <algorithm>
#include <cstring>

#include "menufile/line_reader.h"
#include "menufile/program_list.h"
#include "text/text.h"
#include "text/tokenizer.h"

namespace zarvo {

namespace {

uint64_t hashOf(std::string_view text) { return std::hash<std::string_view>()(text); }
std::string_view textOfLine(const MenuLine& line) { return line.text; }
std::string_view itemOfLine(const MenuLine& line) { return line.item(); }

using Key = MenuLines::Key;

// `keys` sorted by hash, then by the text `textOf` gives their lines, then by place. Texts
// are read only where hashes are equal, so the sort stays within the keys.
template <typename TextOf>
void sortKeys(std::vector<Key>& keys, const std::vector<MenuLine>& lines, TextOf textOf) {
  std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
    if (a.hash != b.hash) return a.hash < b.hash;
    const int order = textOf(lines[a.line]).compare(textOf(lines[b.line]));
    return order != 0 ? order < 0 : a.line < b.line;
  });
}

class Walker {
 public:
  Walker(const MenuLines& menu, MenuWalk& walk, WalkValues values) : menu_(menu), walk_(walk), values_(values) {}

  void walkBlock(size_t index);

 private:
  void findFirstOfEach(size_t header, size_t end);
  void lookUp(size_t block, size_t header, WalkItem& item, const std::vector<size_t>& listed);
  void openSubmenu(size_t block, size_t itemIndex, WalkItem& item);

  const MenuLines& menu_;
  MenuWalk& walk_;
  const WalkValues values_;
  // For the block being walked: the first line after its header with the item text of each
  // line up to its last item (the line's own, unless an earlier one has its text).
  std::vector<Key> keys_;
  std::vector<uint32_t> firstOf_;
  std::vector<size_t> listed_;  // the lines of the block's items
};

// The lookup of every item of a block at once: lines header+1 .. end-1 are its items and
// the comments among them, and an item's own line has its text, so the first line after the
// header with an item's text is among them.
void Walker::findFirstOfEach(size_t header, size_t end) {
  const std::vector<MenuLine>& lines = menu_.lines;
  keys_.clear();
  for (size_t i = header + 1; i < end; ++i) keys_.push_back({hashOf(lines[i].item()), static_cast<uint32_t>(i)});
  sortKeys(keys_, lines, itemOfLine);
  firstOf_.resize(end - header - 1);
  for (size_t k = 0; k < keys_.size(); ++k) {
    const bool sameAsBefore = k > 0 && keys_[k].hash == keys_[k - 1].hash &&
                              lines[keys_[k].line].item() == lines[keys_[k - 1].line].item();
    firstOf_[keys_[k].line - header - 1] = sameAsBefore ? firstOf_[keys_[k - 1].line - header - 1] : keys_[k].line;
  }
}

void Walker::walkBlock(size_t index) {
  const size_t header = walk_.blocks[index].header;
  const std::vector<MenuLine>& lines = menu_.lines;
  std::vector<size_t>& listed = listed_;
  listed.clear();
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
  if (!listed.empty()) findFirstOfEach(header, listed.back() + 1);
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
  if (!selectionFits(line.item())) {
    item.opening = Opening::TextTooLong;
    return;
  }
  item.valueLine = firstOf_[item.line - header - 1];  // the item's own line at the latest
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
      if (values_ == WalkValues::Kept) {
        item.program = first.program;
        item.rest = first.rest;
      }
      return;
    }
  }
  const std::string& value = menu_.lines[item.valueLine].text;
  // A value is a part of its line, and its first token can be the submenu marker only when
  // it holds the marker or a variable that may expand to it: a line with neither opens no
  // submenu, and those who want only submenus need not split it.
  if (values_ == WalkValues::SubmenusOnly && value.find(kSubmenuMarker) == std::string::npos &&
      value.find(kVariableMark) == std::string::npos) {
    item.opening = Opening::Program;
    return;
  }
  char copy[kLineSize];
  if (!copyWhole(copy, value.c_str())) {  // a reader line always fits
    item.opening = Opening::ProgramTooLong;
    return;
  }
  Tokenizer tokens;
  itemTextOf(copy, tokens);
  char program[kProgramSize];
  char rest[kRestSize];
  const ValueSplit split =
      values_ == WalkValues::Kept ? splitValue(tokens, program, rest) : splitProgram(tokens, program);
  switch (split) {
    case ValueSplit::BadQuotes: item.opening = Opening::BadQuotes; return;
    case ValueSplit::TooLong: item.opening = Opening::ProgramTooLong; return;
    case ValueSplit::Ok: break;
  }
  item.opening = std::strcmp(program, kSubmenuMarker) == 0 ? Opening::Block : Opening::Program;
  if (values_ == WalkValues::Kept) {
    item.program = program;
    item.rest = rest;
  }
}

// A submenu item: the block it opens on the next level, found in the file.
void Walker::openSubmenu(size_t block, size_t itemIndex, WalkItem& item) {
  const int16_t level = walk_.blocks[block].level;
  const std::string_view text = menu_.lines[item.line].item();
  std::string name;
  name.reserve(text.size() + 2);
  name.append(1, kHeaderMark).append(text).append(1, ']');
  if (!opensBelow(level)) {
    item.opening = Opening::TooDeep;
    return;
  }
  if (!blockNameFits(name.c_str())) {
    item.opening = Opening::NameTooLong;
    return;
  }
  const size_t header = menu_.firstHeader(name);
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
    const char* item = itemTextOf(line, tokens);  // cuts `line`, which is done with
    if (*item != '\0') {  // a part of the line; an empty one may be a text of its own
      r.itemAt = static_cast<uint16_t>(item - line);
      r.itemLength = static_cast<uint16_t>(std::strlen(item));
    }
    menu.lines.push_back(std::move(r));
  }
  menu.index();
  return true;
}

void MenuLines::index() {
  headers.clear();
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].text.empty() && lines[i].text[0] == kHeaderMark)
      headers.push_back({hashOf(lines[i].text), static_cast<uint32_t>(i)});
  sortKeys(headers, lines, textOfLine);
}

size_t MenuLines::firstHeader(std::string_view header) const {
  if (header.empty() || header[0] != kHeaderMark) return kNoIndex;
  const uint64_t hash = hashOf(header);
  auto at = std::lower_bound(headers.begin(), headers.end(), hash, [&](const Key& key, uint64_t h) {
    return key.hash != h ? key.hash < h : lines[key.line].text < header;
  });
  return at != headers.end() && at->hash == hash && lines[at->line].text == header ? at->line : kNoIndex;
}

MenuWalk walkMenu(const MenuLines& menu, WalkValues values) {
  MenuWalk walk;
  const size_t top = menu.firstHeader(kTopBlock);
  if (top == kNoIndex) return walk;
  WalkBlock first;
  first.name = kTopBlock;
  first.header = top;
  walk.blocks.push_back(std::move(first));
  walk.blockOf[kTopBlock] = 0;
  Walker walker(menu, walk, values);
  // Breadth first: each block on the lowest level any path reaches it on.
  for (size_t i = 0; i < walk.blocks.size(); ++i) walker.walkBlock(i);
  return walk;
}

}  // namespace zarvo
