#include "launch/path.h"

#include <string>
#include <vector>

#include "menufile/limits.h"
#include "platform/dos.h"
#include "text/text.h"

namespace zarvo {

namespace {

int driveNumber(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  return 0;
}

// A full path split into its root ("C:\" or "\\server\share") and the text after it.
struct Rooted {
  std::string root;
  std::string rest;
};

bool splitRoot(const std::string& path, Rooted& out) {
  if (path.size() >= 2 && isPathSeparator(path[0]) && isPathSeparator(path[1])) {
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
  if (path.size() >= 3 && driveNumber(path[0]) != 0 && path[1] == ':' && isPathSeparator(path[2])) {
    out.root = path.substr(0, 2) + "\\";
    out.rest = path.substr(3);
    return true;
  }
  return false;
}

}  // namespace

int driveOfPath(const char* path) {
  if (path == nullptr || path[0] == '\0' || path[1] != ':') return 0;
  return driveNumber(path[0]);
}

bool isNetworkPath(const char* path) {
  return path != nullptr && isPathSeparator(path[0]) && isPathSeparator(path[1]);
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

bool fullPathOf(const char* path, const char* from, char* out, size_t size) {
  char base[kPathSize];
  const int drive = driveOfPath(path);
  if (drive != 0 && from != nullptr && drive != driveOfPath(from)) {
    if (!currentDirectory(drive, base, sizeof base)) {  // no such drive: the path names nothing
      if (size > 0) out[0] = '\0';
      return false;
    }
    from = base;
  }
  return fullPathFrom(from, path, out, size);
}

}  // namespace zarvo
