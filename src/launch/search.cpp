#include "launch/search.h"

#include <cstring>
#include <string>
#include <string_view>

#include "launch/classify.h"
#include "launch/path.h"
#include "menufile/limits.h"
#include "platform/dos.h"
#include "platform/environment.h"
#include "platform/search.h"
#include "text/text.h"

namespace zarvo {

namespace {

// Whether `name` has a folder part or a drive: it is then taken as it stands.
bool standsAlone(const char* name) { return driveOfPath(name) != 0 || hasSeparator(name); }

// The PATH variable's value: in `inPlace` when it fits, as it mostly does, else in `large`;
// "" when there is none.
template <size_t N>
std::string_view pathVariable(char (&inPlace)[N], std::string& large) {
  const int length = environmentVariable("PATH", inPlace, static_cast<int>(N));
  if (length <= 0) return {};
  if (static_cast<size_t>(length) < N) return {inPlace, static_cast<size_t>(length)};
  large.assign(static_cast<size_t>(length) + 1, '\0');
  if (environmentVariable("PATH", large.data(), length + 1) != length) return {};
  return {large.data(), static_cast<size_t>(length)};
}

// Looks at `folder`\`name`: true when the search stops there, with `result` set.
bool lookIn(const char* from, std::string_view folder, const char* name, Search& result, char* found,
            size_t size) {
  if (folder.empty()) return false;
  char candidate[kPathSize];
  // A folder and name joined are mostly short; a longer join (a PATH entry may be any length,
  // and ".." may bring it back within a path) is taken whole all the same.
  char joined[2 * kPathSize];
  std::string longer;
  const char* path = joined;
  if (!joinPath(folder, name, joined, sizeof joined)) {
    longer = joinPath(folder, name);
    path = longer.c_str();
  }
  if (!fullPathFrom(from, path, candidate)) return false;
  const int32_t attributes = fileAttributes(candidate);
  if (attributes < 0) return false;
  if (isDirectoryAttributes(attributes)) {
    result = Search::Folder;
    return true;
  }
  if (!copyWhole(found, size, candidate)) return false;
  result = Search::Found;
  return true;
}

// Whether `program` as it stands, from `from`, is a folder: what starting it finds when
// nothing of the name with ".exe" is anywhere (Windows says access denied, Wine not found).
bool namesFolder(const char* program, const char* from) {
  char full[kPathSize];
  return fullPathOf(program, from, full) && isDirectoryAttributes(fileAttributes(full));
}

}  // namespace

Search findProgram(const char* program, const char* initial, const char* moved, char* found,
                   size_t size) {
  if (size > 0) found[0] = '\0';
  if (program == nullptr || program[0] == '\0' || initial == nullptr || size == 0)
    return Search::NotFound;
  if (moved == nullptr || moved[0] == '\0') moved = initial;
  // The name looked for: ".exe" added to one without an ending. No path is longer than
  // a path's buffer, so neither is a name that is found.
  char name[kPathSize + 4];
  if (!copyWhole(name, kPathSize, program)) return Search::NotFound;
  if (endingOf(program) == nullptr) std::memcpy(name + textLength(name), ".exe", 5);

  Search result = Search::NotFound;
  if (standsAlone(program)) {
    char candidate[kPathSize];
    if (fullPathOf(name, initial, candidate)) lookIn(initial, candidate, "", result, found, size);
    return result == Search::NotFound && namesFolder(program, initial) ? Search::Folder : result;
  }

  char folder[kPathSize];
  for (KnownFolder known : {KnownFolder::System, KnownFolder::Windows, KnownFolder::Program})
    if (knownFolder(known, folder, sizeof folder) && lookIn(initial, folder, name, result, found, size))
      return result;
  if (lookIn(initial, initial, name, result, found, size)) return result;
  char pathInPlace[2048];
  std::string pathLarge;
  const std::string_view path = pathVariable(pathInPlace, pathLarge);
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(';', start);
    if (end == std::string_view::npos) end = path.size();
    if (lookIn(initial, path.substr(start, end - start), name, result, found, size)) return result;
    start = end + 1;
  }
  if (lookIn(moved, moved, name, result, found, size)) return result;
  return namesFolder(program, moved) ? Search::Folder : Search::NotFound;
}

}  // namespace zarvo
