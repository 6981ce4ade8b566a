#include "path/path.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/text.h"

namespace zarvo {

namespace {

// A run of bytes of a path, not NUL-terminated.
struct Span {
  const char* text = "";
  size_t length = 0;
};

// The top bit of each of the eight bytes of `word` that is `c`, and no other bit.
constexpr uint64_t bytesEqual(uint64_t word, char c) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  const uint64_t x = word ^ (0x0101010101010101u * static_cast<unsigned char>(c));
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Where the part of `text` that ends at `end` begins: just after the separator before it,
// or 0. Eight bytes a step, the last separator among them found from their bits.
size_t partStart(const char* text, size_t end) {
  if constexpr (std::endian::native == std::endian::little) {
    for (uint64_t word; end >= 8; end -= 8) {
      std::memcpy(&word, text + end - 8, 8);  // text[end - 8 + k] is byte k
      const uint64_t separators = bytesEqual(word, '\\') | bytesEqual(word, '/');
      if (separators != 0) return end - 8 + static_cast<size_t>(63 - std::countl_zero(separators)) / 8 + 1;
    }
  }
  while (end > 0 && !isPathSeparator(text[end - 1])) --end;
  return end;
}

// The root a full path begins with ("C:\" or "\\server\share", as written) and the rest
// after it; false when `path` is no full path.
bool splitRoot(const char* path, Span& root, Span& rest) {
  const size_t length = std::strlen(path);
  size_t end = 0;
  if (isNetworkPath(path)) {
    // \\server\share: both names belong to the root.
    size_t serverEnd = 2;
    while (serverEnd < length && !isPathSeparator(path[serverEnd])) ++serverEnd;
    if (serverEnd == 2 || serverEnd >= length) return false;
    end = serverEnd + 1;
    while (end < length && !isPathSeparator(path[end])) ++end;
    if (end == serverEnd + 1) return false;
  } else if (length >= 3 && driveOfPath(path) != 0 && isPathSeparator(path[2])) {
    end = 3;
  } else {
    return false;
  }
  root = {path, end};
  rest = {path + end, length - end};
  return true;
}

// The length of the root `path` begins with: "X:\" 3, "X:" 2, a separator 1, else 0.
size_t rootLength(const char* path) {
  if (driveOfPath(path) != 0) return isPathSeparator(path[2]) ? 3 : 2;
  return isPathSeparator(path[0]) ? 1 : 0;
}

// The parts of a path after its root, held as up to three spans read as one text (no part
// runs from one span into the next: they are joined by a separator), and walked from the
// end: a ".." takes away the part before it, so walking backwards knows at once whether a
// part stays, and the full path is written without a copy of the path.
class Parts {
 public:
  void add(Span span) { spans_[count_++] = span; }

  // Calls keep(part, length) for each part that stays, last first, until it returns false.
  template <typename Keep>
  void eachKeptFromEnd(Keep keep) const {
    size_t dropping = 0;  // the ".." met and not yet spent
    for (size_t s = count_; s-- > 0;) {
      const char* text = spans_[s].text;
      size_t end = spans_[s].length;
      for (;;) {
        const size_t begin = partStart(text, end);
        const char* part = text + begin;
        const size_t length = end - begin;
        if (length == 2 && part[0] == '.' && part[1] == '.') {
          ++dropping;
        } else if (length > 0 && !(length == 1 && part[0] == '.')) {
          if (dropping > 0)
            --dropping;
          else if (!keep(part, length))
            return;
        }
        if (begin == 0) break;
        end = begin - 1;
      }
    }
  }

 private:
  Span spans_[3];
  size_t count_ = 0;
};

}  // namespace

int driveOfPath(const char* path) {
  if (path == nullptr || path[0] == '\0' || path[1] != ':') return 0;
  return driveNumber(path[0]);
}

bool isNetworkPath(const char* path) {
  return path != nullptr && isPathSeparator(path[0]) && isPathSeparator(path[1]);
}

bool hasSeparator(const char* path) { return path != nullptr && std::strpbrk(path, "\\/") != nullptr; }

size_t nameOffset(const char* path) {
  if (path == nullptr) return 0;
  const char* name = path;
  for (const char mark : {'\\', '/', ':'})
    if (const char* last = std::strrchr(path, mark); last != nullptr && last >= name) name = last + 1;
  return static_cast<size_t>(name - path);
}

size_t folderLength(const char* path) {
  const size_t name = nameOffset(path);
  if (name == 0) return 0;
  // The separator goes, but a root's is the root, and a drive's colon stays.
  return name <= rootLength(path) && !isNetworkPath(path) ? name : name - 1;
}

size_t lengthWithoutTrailingSeparators(const char* path, size_t length) {
  const size_t root = path == nullptr ? 0 : rootLength(path);
  while (length > root && length > 0 && isPathSeparator(path[length - 1])) --length;
  return length;
}

namespace {

// Whether joining the `length` bytes of `folder` and `name` puts a separator between them.
bool separatorBetween(const char* folder, size_t length, const char* name) {
  return length > 0 && !isPathSeparator(folder[length - 1]) && !isPathSeparator(name[0]);
}

}  // namespace

std::string joinPath(std::string_view folder, const char* name) {
  if (name == nullptr) name = "";
  std::string joined(folder);
  if (separatorBetween(folder.data(), folder.size(), name)) joined += '\\';
  return joined += name;
}

bool joinPath(std::string_view folder, const char* name, char* out, size_t size) {
  if (size == 0) return false;
  out[0] = '\0';
  if (name == nullptr) name = "";
  const size_t folderLength = folder.size();
  const size_t between = separatorBetween(folder.data(), folderLength, name) ? 1 : 0;
  const size_t nameLength = std::strlen(name);
  if (folderLength + between + nameLength >= size) return false;
  std::memcpy(out, folder.data(), folderLength);
  if (between != 0) out[folderLength] = '\\';
  std::memcpy(out + folderLength + between, name, nameLength + 1);
  return true;
}

bool fullPathFrom(const char* base, const char* path, char* out, size_t size) {
  if (size == 0) return false;
  out[0] = '\0';
  if (base == nullptr || path == nullptr) return false;
  Span root;
  Span rest;
  Parts parts;
  if (splitRoot(path, root, rest)) {
    parts.add(rest);
  } else {
    if (isNetworkPath(path)) return false;  // a server without a share names no folder
    Span baseRest;
    if (!splitRoot(base, root, baseRest)) return false;
    const char* relative = path;
    if (driveOfPath(path) != 0) {
      // "D:X" is taken from D's directory, which `base` must be.
      if (driveOfPath(path) != driveOfPath(base)) return false;
      relative += 2;
    }
    if (!isPathSeparator(relative[0])) {
      parts.add(baseRest);
      parts.add({"\\", 1});
    }
    parts.add({relative, std::strlen(relative)});
  }
  // Only a drive's root ends in a separator; every part is joined to what is before it by
  // one, but for a first part after a drive's root. The parts go at the end of `out`, last
  // first, each with the separator before it, and then move up behind the root.
  const bool driveRoot = isPathSeparator(root.text[root.length - 1]);
  if (root.length >= size) return false;
  const size_t room = size - 1 - root.length + (driveRoot ? 1 : 0);  // for the parts
  size_t at = size - 1;
  bool fits = true;
  parts.eachKeptFromEnd([&](const char* part, size_t length) {
    if (size - 1 - at + length + 1 > room) return fits = false;
    at -= length;
    std::memcpy(out + at, part, length);
    out[--at] = '\\';
    return true;
  });
  if (!fits) {
    out[0] = '\0';
    return false;
  }
  const size_t start = driveRoot && at < size - 1 ? at + 1 : at;
  const size_t body = size - 1 - start;
  std::memmove(out + root.length, out + start, body);
  // The root as the system writes it: its separators '\\'.
  for (size_t i = 0; i < root.length; ++i) out[i] = isPathSeparator(root.text[i]) ? '\\' : root.text[i];
  out[root.length + body] = '\0';
  return true;
}

}  // namespace zarvo
