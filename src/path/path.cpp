#include "path/path.h"

#include <string>
#include <vector>

#include "text/text.h"

namespace zarvo {

namespace {

// A full path split into its root ("C:\" or "\\server\share") and the text after it.
struct Rooted {
  std::string root;
  std::string rest;
};

bool splitRoot(const std::string& path, Rooted& out) {
  if (isNetworkPath(path.c_str())) {
    // \\server\share: both names belong to the root.
    size_t server = 2;
    size_t serverEnd = server;
    while (serverEnd < path.size() && !isPathSeparator(path[serverEnd])) ++serverEnd;
    if (serverEnd == server || serverEnd >= path.size()) return false;
    size_t share = serverEnd + 1;
    size_t shareEnd = share;
    while (shareEnd < path.size() && !isPathSeparator(path[shareEnd])) ++shareEnd;
    if (shareEnd == share) return false;
    out.root = "\\\\" + path.substr(server, serverEnd - server) + "\\" +
               path.substr(share, shareEnd - share);
    out.rest = path.substr(shareEnd);
    return true;
  }
  if (path.size() >= 3 && driveOfPath(path.c_str()) != 0 && isPathSeparator(path[2])) {
    out.root = path.substr(0, 2) + "\\";
    out.rest = path.substr(3);
    return true;
  }
  return false;
}

// The length of the root `path` begins with: "X:\" 3, "X:" 2, a separator 1, else 0.
size_t rootLength(const char* path) {
  if (driveOfPath(path) != 0) return isPathSeparator(path[2]) ? 3 : 2;
  return isPathSeparator(path[0]) ? 1 : 0;
}

}  // namespace

int driveOfPath(const char* path) {
  if (path == nullptr || path[0] == '\0' || path[1] != ':') return 0;
  return driveNumber(path[0]);
}

bool isNetworkPath(const char* path) {
  return path != nullptr && isPathSeparator(path[0]) && isPathSeparator(path[1]);
}

bool hasSeparator(const char* path) {
  for (const char* p = path; p != nullptr && *p != '\0'; ++p)
    if (isPathSeparator(*p)) return true;
  return false;
}

size_t nameOffset(const char* path, size_t length) {
  size_t offset = 0;
  for (size_t i = 0; path != nullptr && i < length && path[i] != '\0'; ++i)
    if (isPathSeparator(path[i]) || path[i] == ':') offset = i + 1;
  return offset;
}

size_t nameOffset(const char* path) { return nameOffset(path, static_cast<size_t>(-1)); }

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

std::string joinPath(const std::string& folder, const char* name) {
  if (name == nullptr) name = "";
  const bool between = !folder.empty() && !isPathSeparator(folder.back()) && !isPathSeparator(name[0]);
  return folder + (between ? "\\" : "") + name;
}

bool fullPathFrom(const char* base, const char* path, char* out, size_t size) {
  if (size == 0) return false;
  out[0] = '\0';
  if (base == nullptr || path == nullptr) return false;
  const std::string written = path;
  Rooted whole;
  if (!splitRoot(written, whole)) {
    if (isNetworkPath(path)) return false;  // a server without a share names no folder
    Rooted from;
    if (!splitRoot(base, from)) return false;
    std::string relative = written;
    if (driveOfPath(path) != 0) {
      // "D:X" is taken from D's directory, which `base` must be.
      if (driveOfPath(path) != driveOfPath(base)) return false;
      relative = written.substr(2);
    }
    whole.root = from.root;
    whole.rest = !relative.empty() && isPathSeparator(relative[0]) ? relative
                                                                    : from.rest + "\\" + relative;
  }
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i <= whole.rest.size(); ++i) {
    const char c = i < whole.rest.size() ? whole.rest[i] : '\\';
    if (!isPathSeparator(c)) {
      part += c;
      continue;
    }
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  }
  std::string result = whole.root;
  const bool driveRoot = result.back() == '\\';
  for (size_t i = 0; i < parts.size(); ++i) result += (i == 0 && driveRoot ? "" : "\\") + parts[i];
  return copyWhole(out, size, result.c_str());
}

}  // namespace zarvo
