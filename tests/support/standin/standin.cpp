// The stand-in platform: every platform header implemented over in-memory state.
#include "standin/standin.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "messages.h"
#include "platform/codepage.h"
#include "platform/cursor.h"
#include "platform/dos.h"
#include "platform/environment.h"
#include "platform/executable.h"
#include "platform/files.h"
#include "platform/fold.h"
#include "platform/listbox.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/profile_file.h"
#include "platform/resources.h"
#include "platform/search.h"
#include "platform/shell.h"
#include "platform/string_ops.h"
#include "platform/watch.h"
#include "platform/window.h"
#include "resource.h"
#include "text/text.h"
#include "text/utf8.h"

namespace zarvo::standin {

namespace {

// A node is a directory when its attribute word says so, by the same test the program
// and the Win32 layer make.
struct Node {
  uint32_t attributes = 0;
  bool directory() const { return isDirectoryAttributes(static_cast<int32_t>(attributes)); }
  std::string bytes;
  std::string displayPath;  // as created, letter case kept
  // openFile still finds such a file and fills in the record, then refuses it with error 32. Its
  // attributes and stamp can be read as usual.
  bool unreadable = false;
  long badFrom = -1;      // reads reaching past this offset fail; -1: none do
  bool readOnly = false;  // directories: nothing can be created in them
  uint64_t writeTime = 0;  // the machine's clock at its last write
};

// Holds the key and not a Node pointer, so every read, write and seek looks the node up again. A
// file deleted while open then gives an error instead of a dangling pointer.
struct OpenFile {
  std::string key;
  long position = 0;
};

// The files open now, by handle. Few are open at a time, so they are looked up in a row; a
// closed file's slot, and the room of its key, serve the next file opened.
class OpenFiles {
 public:
  // The pointer leads into slots_ and may go stale when open() grows the vector, so callers use it
  // at once and do not keep it.
  OpenFile* find(int handle) {
    for (Slot& slot : slots_)
      if (slot.handle == handle) return &slot.file;
    return nullptr;
  }
  void open(int handle, const std::string& key) {
    Slot* slot = nullptr;
    // There is no early exit, so the null test makes the first free slot win: with slots 1 and 3
    // free, slot 1 is taken. The vector grows only when no slot is free.
    for (Slot& s : slots_)
      if (s.handle == 0 && slot == nullptr) slot = &s;
    if (slot == nullptr) slot = &slots_.emplace_back();
    slot->handle = handle;
    slot->file.key.assign(key);
    slot->file.position = 0;
    ++count_;
  }
  // A handle that was already closed matches no slot, so closing it twice lowers the count once.
  void close(int handle) {
    for (Slot& slot : slots_)
      if (slot.handle == handle) {
        // The key string stays as it is, so its memory serves the next open().
        slot.handle = 0;
        --count_;
        return;
      }
  }
  size_t size() const { return count_; }

 private:
  struct Slot {
    int handle = 0;  // 0: free (no handle is 0)
    OpenFile file;
  };
  std::vector<Slot> slots_;
  // Kept apart from slots_.size(), which also counts the free slots.
  size_t count_ = 0;
};

// The initial values here are the state of a fresh machine, because reset() simply assigns a new
// Machine. A field added with a sensible default therefore needs no line in reset().
struct Machine {
  // An unordered_map keeps its elements in place when it grows, so a Node pointer holds until that
  // node is erased or the machine is reset. Folder watches rely on this.
  std::unordered_map<std::string, Node> nodes;  // key: the upper-cased full path
  // By number: 1 is A, 3 is C. Shares are not listed here, which is why resolve() skips this check
  // for drive 0.
  std::set<int> drives;
  // Entry 0 is the directory on a share, set when changeDirectory moves onto one.
  std::map<int, std::string> directories;  // per drive: display path of its current directory
  // Starts on C, and is 0 while the program stands on a share.
  int drive = 3;
  OpenFiles files;
  // Counts up and is not wound back on close, so a stale handle cannot come to mean a file opened
  // later.
  int nextHandle = 5;
  // Bytes that writeFile(int, ...) may still write, counted over all files together; -1 means no
  // limit.
  long writeBudget = -1;
  uint64_t clock = 0;  // ticks at every write, for the files' stamps
  std::string programFolder = "C:\\ZARVO";
  bool wow64View = false;

  std::vector<ShownBox> boxes;
  // Buttons for the coming message boxes, oldest first. When the queue is empty a box answers
  // kIdOk.
  std::deque<int> answers;
  int beeps = 0;
  bool wait = false;

  std::map<ListHandle, ListBox> lists;
  // Shared by lists and windows, which add it to different bases (0x1000 and 0x8000).
  int nextHandleValue = 1;
  WindowHandle focus = nullptr;
  std::vector<ShowCall> shows;
  // Filled by giveFocus alone; a focus set by the test through setFocus, or moved by a launch, is
  // not noted here.
  std::vector<WindowHandle> focusGiven;

  std::string winIni;
  // Refuses a write before the text is touched, whereas too small a profileRoom can stop one
  // halfway.
  bool profileWritesFail = false;
  size_t profileRoom = SIZE_MAX;

  std::map<std::string, std::string> environment;  // key: the upper-cased name
  int legacyCodePage = 1252;

  std::set<std::string> hiddenResources;
  // Holds both what a test sets and what loadTextResource has read from disk. Callers get pointers
  // into these strings, and a std::map does not move them when entries are added.
  std::map<std::string, std::string> resources;

  std::vector<Launch> launches;
  // Keyed by the upper-cased program text exactly as it is passed to the launch; the value is the
  // code the launch returns.
  std::map<std::string, int> failingPrograms;
  WindowHandle launchFocus = nullptr;
  // key: the upper-cased ending or scheme, then the verb
  std::map<std::string, std::map<std::string, std::string>> associations;
};

// Built on first use. reset() assigns into this same object, so a reference to the machine itself
// outlives a reset, though what its containers held does not.
Machine& machine() {
  static Machine m;
  return m;
}

// Changes ASCII letters only. The bytes of a multi-byte UTF-8 character pass through untouched, so
// names that differ in the case of an accented letter are different keys.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

char letterOf(int drive) { return static_cast<char>('A' + drive - 1); }

// The reverse of letterOf, in either letter case: 'c' gives 3. Anything that is no letter gives 0,
// which resolve() takes as "no drive named".
int driveNumber(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return (c >= 'A' && c <= 'Z') ? c - 'A' + 1 : 0;
}

struct Resolved {
  int drive = 0;
  std::string key;
  std::string display;
};

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The share a network path lies on ("\\\\SERVER\\SHARE" of "\\\\SERVER\\SHARE\\DIR"), as
// written; "" when `path` is no network path.
std::string shareRoot(std::string_view path) {
  // Either slash counts, so "//SRV/PUB" is a network path too.
  if (path.size() < 2 || !isSeparator(path[0]) || !isSeparator(path[1])) return {};
  // In "\\SRV\PUB\DIR" the server runs from 2 to the separator at 5 and the share from 6 to the
  // one at 9, which gives "\\SRV\PUB". An empty server or share name gives "".
  size_t server = 2;
  while (server < path.size() && !isSeparator(path[server])) ++server;
  if (server == 2 || server + 1 >= path.size()) return {};
  size_t share = server + 1;
  while (share < path.size() && !isSeparator(path[share])) ++share;
  if (share == server + 1) return {};
  // Rebuilt with backslashes whatever the path used, so that the result can serve as the start of
  // a key.
  return "\\\\" + std::string(path.substr(2, server - 2)) + "\\" +
         std::string(path.substr(server + 1, share - server - 1));
}

// Resolves `path` against the drive's current directory, as the system does. Shares are
// drive 0: a path on one names the share's files, and while the program stands on a share
// (the current drive 0) a path without a drive is taken from there.
// `out.display` is left empty unless `withDisplay` (a lookup needs only the key). The path
// is built in `out.key`, so that a record used again keeps its room.
bool resolve(std::string_view path, Resolved& out, bool withDisplay = true) {
  Machine& m = machine();
  size_t start = 0;
  int drive = m.drive;
  std::string root;
  bool absolute = false;
  // The second half of the test catches a path that begins with two separators but names no
  // complete share. It has to be refused here, or it would be read as a path from the root of the
  // current drive.
  if (!(root = shareRoot(path)).empty() || (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]))) {
    if (root.empty() || !m.nodes.count(upper(root))) return false;  // no such share
    drive = 0;
    start = root.size();
    absolute = true;
  } else if (path.size() >= 2 && path[1] == ':' && driveNumber(path[0]) != 0) {
    // Only the drive is taken off. "D:X" therefore stays relative and is added to the current
    // directory of D, while "D:\X" is found to be absolute further down.
    drive = driveNumber(path[0]);
    start = 2;
  }
  if (drive != 0 && !m.drives.count(drive)) return false;
  // No drive or share was named while the program stands on a share, so the root comes from the
  // directory kept under 0. If none was ever set, the root stays empty and the path is refused.
  if (drive == 0 && root.empty()) root = shareRoot(m.directories[0]);
  if (drive != 0) root = std::string{letterOf(drive), ':', '\\'};
  if (root.empty()) return false;
  // The path is built in place, part by part (the lookups of a launch plan make many of
  // these): the drive's current directory unless the path is absolute, then each part of
  // the path, "." dropped and ".." taking the last part off (never the root).
  const size_t rootEnd = root.size();
  // An alias, not a copy: the path grows in out.key with its letter case kept, and is upper-cased
  // in place only at the end.
  std::string& display = out.key;
  display.assign(root);
  // "C:\" already ends in a separator and "C:\A" or a share root does not, hence the test. The
  // root is in place before the first call, so back() has a character to read.
  auto add = [&](const char* part, size_t length) {
    if (display.back() != '\\') display += '\\';
    display.append(part, length);
  };
  absolute = absolute || (start < path.size() && isSeparator(path[start]));
  if (!absolute) {
    const std::string& cwd = m.directories[drive];
    // Starts after the root, which is already in place. On a share the text there begins with a
    // separator, which yields an empty part that is skipped.
    for (size_t i = std::min(rootEnd, cwd.size()); i < cwd.size();) {
      const size_t end = std::min(cwd.find('\\', i), cwd.size());
      if (end > i) add(cwd.data() + i, end - i);
      i = end + 1;
    }
  }
  for (size_t i = start; i < path.size();) {
    size_t end = i;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    const size_t length = end - i;
    if (length == 2 && path[i] == '.' && path[i + 1] == '.') {
      if (display.size() > rootEnd) {
        // With "C:\A\B" the last separator is at 4, leaving "C:\A". With "C:\A" it is at 2, inside
        // the root of length 3, so the cut stops at "C:\".
        const size_t last = display.rfind('\\');
        display.resize(last == std::string::npos || last < rootEnd ? rootEnd : last);
      }
    } else if (length > 0 && !(length == 1 && path[i] == '.')) {
      // Empty parts do not get here, so doubled separators and a trailing one leave no trace in
      // the key.
      add(path.data() + i, length);
    }
    i = end + 1;
  }
  out.drive = drive;
  // Must come before the upper-casing below, since display and out.key are the same string.
  if (withDisplay) out.display = display;
  for (char& c : out.key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (!withDisplay) return true;
  // A file that exists is shown in the case it was created with. For one that does not exist, the
  // case given by the caller stands and becomes its display path if it is then created.
  if (auto found = m.nodes.find(out.key); found != m.nodes.end()) out.display = found->second.displayPath;
  return true;
}

// A root (a drive's, a share's) is its own parent.
std::string parentKey(const std::string& key) {
  const std::string share = shareRoot(key);
  // A drive root such as "C:\" has three characters.
  const size_t rootSize = share.empty() ? 3 : share.size();
  if (key.size() <= rootSize) return key.substr(0, rootSize);
  size_t slash = key.rfind('\\');
  // For "C:\A" the separator at 2 lies inside the root, so the parent is "C:\" with its backslash
  // kept; for "C:\A\B" it is "C:\A" without one.
  return slash < rootSize ? key.substr(0, rootSize) : key.substr(0, slash);
}

// Expects a key as resolve() builds it, upper-cased and complete. Other text is simply not found.
Node* node(const std::string& key) {
  auto found = machine().nodes.find(key);
  return found == machine().nodes.end() ? nullptr : &found->second;
}

// As on Windows, a name that ends in a separator names a folder: a file so written is not
// there ("X.TXT\\" and "X.TXT/" name nothing).
Node* nodeAt(std::string_view path) {
  thread_local Resolved r;  // its key's room kept: the launch plans look up many names
  Node* found = resolve(path, r, false) ? node(r.key) : nullptr;
  // resolve() drops the trailing separator, so the key alone cannot tell "X.TXT\" from "X.TXT".
  // The path as written has to be looked at again.
  if (found != nullptr && !path.empty() && isSeparator(path.back()) &&
      (found->attributes & kAttrDirectory) == 0)
    return nullptr;
  return found;
}

// Read in binary so that line ends arrive unchanged. A file that cannot be opened gives "", which
// loadTextResource reports as failure.
std::string readResourceFile(const char* file) {
  std::ifstream in(std::string(ZARVO_RESOURCE_DIR) + "/" + file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

// The drive has to be added before the folder is made, because resolve() refuses a path on an
// unknown drive. Pointers and handles taken before the reset name nothing afterwards.
void reset() {
  machine() = Machine{};
  addDrive('C');
  makeDirectory("C:\\WINDOWS");
}

// Adding a drive again puts its current directory back to the root and leaves its files alone.
void addDrive(char letter) {
  Machine& m = machine();
  int drive = driveNumber(letter);
  m.drives.insert(drive);
  std::string root{letterOf(drive), ':', '\\'};
  m.directories[drive] = root;
  Node& n = m.nodes[root];
  n.attributes = kAttrDirectory;
  n.displayPath = root;
}

// Only the root node is made. Its presence is what lets resolve() accept paths on the share; the
// current drive does not change.
std::string addShare(const std::string& server, const std::string& share) {
  const std::string root = "\\\\" + server + "\\" + share;
  Node& n = machine().nodes[upper(root)];
  n.attributes = kAttrDirectory;
  n.displayPath = root;
  return root;
}

void makeDirectory(const std::string& path, uint32_t attributes) {
  Resolved r;
  if (!resolve(path, r)) return;
  // Makes the missing folders above first; the recursion ends at a root, which is its own parent.
  // Parents are passed as keys, so for "C:\Docs\Old" a new parent is displayed as "C:\DOCS".
  // Parents that already exist get the default attributes again, so set special ones on a folder
  // after filling it.
  if (parentKey(r.key) != r.key) makeDirectory(parentKey(r.key));
  Node& n = machine().nodes[r.key];
  n.attributes = attributes | kAttrDirectory;
  if (n.displayPath.empty()) n.displayPath = r.display;
}

// The test's own way to place a file: missing folders are made, and neither the write budget nor a
// read-only folder stands in the way. Flags set earlier on the same file, such as unreadable,
// remain.
void writeFile(const std::string& path, const std::string& bytes, uint32_t attributes) {
  Resolved r;
  if (!resolve(path, r)) return;
  makeDirectory(parentKey(r.key));
  Node& n = machine().nodes[r.key];
  n.attributes = attributes;
  n.bytes = bytes;
  n.writeTime = ++machine().clock;
  if (n.displayPath.empty()) n.displayPath = r.display;
}

// Leaves the clock alone, so the next write stamps the file with the clock's own next tick, which
// may be lower than the time set here.
void setWriteTime(const std::string& path, uint64_t time) {
  if (Node* n = nodeAt(path)) n->writeTime = time;
}

// The clock is raised before it is used, so the first write is stamped 1. A 0 comes from a missing
// path, a node never written, or a time set to 0.
uint64_t writeTime(const std::string& path) {
  Node* n = nodeAt(path);
  return n != nullptr ? n->writeTime : 0;
}

bool exists(const std::string& path) { return nodeAt(path) != nullptr; }

std::vector<std::string> paths() {
  // The map has no order of its own, so the entries are sorted by key to give tests a stable list.
  // Pointers are sorted so that no file contents are copied.
  std::vector<const std::pair<const std::string, Node>*> sorted;
  for (const auto& entry : machine().nodes) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  std::vector<std::string> all;
  for (const auto* entry : sorted) all.push_back(entry->second.displayPath);
  return all;
}

// A missing path, a folder and an empty file all give ""; exists() tells the first from the
// others.
std::string fileBytes(const std::string& path) {
  Node* n = nodeAt(path);
  return n != nullptr && !n->directory() ? n->bytes : std::string();
}

// Takes out this one node and no others, so nodes below a removed folder keep their entries. Roots
// are left in place.
void removePath(const std::string& path) {
  Resolved r;
  if (resolve(path, r) && parentKey(r.key) != r.key) machine().nodes.erase(r.key);
}

// Replaces the whole word. A folder stays a folder only if kAttrDirectory is among the bits given.
void setAttributes(const std::string& path, uint32_t attributes) {
  if (Node* n = nodeAt(path)) n->attributes = attributes;
}

void setUnreadable(const std::string& path, bool unreadable) {
  if (Node* n = nodeAt(path)) n->unreadable = unreadable;
}

void failReadsPast(const std::string& path, long offset) {
  if (Node* n = nodeAt(path)) n->badFrom = offset;
}

void setWriteBudget(long bytes) { machine().writeBudget = bytes; }

void setReadOnlyDirectory(const std::string& path, bool readOnly) {
  if (Node* n = nodeAt(path)) n->readOnly = readOnly;
}

int openHandles() { return static_cast<int>(machine().files.size()); }

void setProgramFolder(const std::string& path) { machine().programFolder = path; }
const std::string& programFolder() { return machine().programFolder; }
// An empty list removes PATH altogether, so that environmentVariable answers -1 and not 0 for a
// variable that is set but empty.
void setSearchPath(const std::vector<std::string>& folders) {
  std::string path;
  for (const std::string& folder : folders) path += (path.empty() ? "" : ";") + folder;
  if (folders.empty())
    removeEnvironment("PATH");
  else
    setEnvironment("PATH", path);
}

std::vector<ShownBox>& shownBoxes() { return machine().boxes; }
void answerNext(int button) { machine().answers.push_back(button); }
int beeps() { return machine().beeps; }
bool waitCursorShown() { return machine().wait; }

ListHandle newList() {
  Machine& m = machine();
  // The handle is a number dressed as a pointer, used as a map key and not to be dereferenced.
  ListHandle handle = reinterpret_cast<ListHandle>(static_cast<intptr_t>(0x1000 + m.nextHandleValue++));
  m.lists[handle] = ListBox{};
  return handle;
}

// An unknown handle gets a new default list instead of an error, because operator[] creates the
// entry.
ListBox& list(ListHandle handle) { return machine().lists[handle]; }

WindowHandle newWindow() {
  return reinterpret_cast<WindowHandle>(static_cast<intptr_t>(0x8000 + machine().nextHandleValue++));
}
void setFocus(WindowHandle window) { machine().focus = window; }
WindowHandle focus() { return machine().focus; }
std::vector<ShowCall>& showCalls() { return machine().shows; }
std::vector<WindowHandle>& focusGiven() { return machine().focusGiven; }

std::string& winIni() { return machine().winIni; }
// Sets the text directly, so neither profileWritesFail nor profileRoom applies. value() throws if
// withKeys refuses the key, which ends the test at its setup.
void setProfileKey(const std::string& section, const std::string& key, const std::string& value) {
  const ProfileKey one{key.c_str(), value.c_str()};
  machine().winIni = profile_file::withKeys(machine().winIni, section.c_str(), &one, 1).value();
}
void setProfileWritesFail(bool fail) { machine().profileWritesFail = fail; }
void setProfileRoom(size_t bytes) { machine().profileRoom = bytes; }

void hideResource(const std::string& name, bool hidden) {
  if (hidden)
    machine().hiddenResources.insert(name);
  else
    machine().hiddenResources.erase(name);
}

// Empty bytes count as not set: loadTextResource then reads the file from disk. Use hideResource
// to make a resource missing.
void setResource(const std::string& name, const std::string& bytes) {
  machine().resources[name] = bytes;
}

void setEnvironment(const std::string& name, const std::string& value) {
  machine().environment[upper(name)] = value;
}
void removeEnvironment(const std::string& name) { machine().environment.erase(upper(name)); }
void setWow64View(bool on) { machine().wow64View = on; }

void setLegacyCodePage(int codePage) { machine().legacyCodePage = codePage; }

std::vector<Launch>& launches() { return machine().launches; }
void focusOnLaunch(WindowHandle window) { machine().launchFocus = window; }
// The launch is still recorded and still moves the focus; only the returned code changes. Code 0
// means success again.
void failLaunch(const std::string& program, int errorCode) {
  machine().failingPrograms[upper(program)] = errorCode;
}
// The ending is written with its dot (".TXT") and a scheme with its colon ("HTTPS:"), as endingOf
// and schemeOf give them. The verb must be "open" or "runas" in lower case.
void setAssociation(const std::string& ending, const std::string& verb, const std::string& program) {
  auto& verbs = machine().associations[upper(ending)];
  if (program.empty())
    verbs.erase(verb);
  else
    verbs[verb] = program;
}

}  // namespace zarvo::standin

// --- The platform headers ---------------------------------------------------------
namespace zarvo {

using standin::machine;
using standin::node;
using standin::resolve;
using standin::Resolved;

// Returns a handle, or 1 after a delete, or 0 for an existence check, or kFileError with the
// reason in record.errorCode. Creating and finding end in the same resolved path `r`, which the
// steps after them share.
int openFile(const char* name, FileRecord& record, uint16_t mode) {
  auto& m = machine();
  // A reopen takes the full path left by the earlier call. That path holds separators, so it is
  // not searched for again in the Windows directories.
  std::string path = (mode & kOfReopen) ? std::string(record.path) : std::string(name ? name : "");
  Resolved r;
  auto fail = [&](uint16_t code) {
    record.errorCode = code;
    return kFileError;
  };
  if (path.empty()) return fail(2);

  if (mode & kOfCreate) {
    if (!resolve(path, r)) return fail(3);
    // Unlike the test's writeFile, creating does not make missing folders: an absent parent gives
    // 3, while a read-only parent or a folder of the same name gives 5.
    standin::Node* parent = node(standin::parentKey(r.key));
    if (parent == nullptr || !parent->directory()) return fail(3);
    if (parent->readOnly) return fail(5);
    standin::Node* existing = node(r.key);
    if (existing != nullptr && existing->directory()) return fail(5);
    standin::Node& n = m.nodes[r.key];
    n.attributes = kAttrArchive;
    n.bytes.clear();
    n.writeTime = ++m.clock;
    if (n.displayPath.empty()) n.displayPath = r.display;
  } else {
    // A bare name is looked for in the current directory, then in the Windows directories.
    const bool bare = path.find_first_of("\\/:") == std::string::npos;
    // For a name with a separator or colon the last two entries are empty and get skipped, so only
    // the path itself is tried.
    const std::string candidates[] = {path, bare ? "C:\\WINDOWS\\" + path : std::string(),
                                      bare ? "C:\\WINDOWS\\SYSTEM\\" + path : std::string()};
    bool found = false;
    for (const std::string& candidate : candidates) {
      if (candidate.empty()) continue;
      Resolved c;
      if (!resolve(candidate, c)) continue;
      standin::Node* n = node(c.key);
      if (n != nullptr && !n->directory()) {
        r = c;
        found = true;
        break;
      }
      // A folder under the very name asked for ends the search with 5. A folder of that name in
      // the Windows directories is merely passed over.
      if (n != nullptr && n->directory() && candidate == path) return fail(5);
    }
    if (!found) return fail(2);
  }

  record.errorCode = 0;
  // Filled in before the delete, existence and unreadable checks, so the record names the file
  // found even when the open is then refused with 32.
  copyBounded(record.path, r.display.c_str());
  if (mode & kOfDelete) {
    // Handles still open on this file keep their key, and their next read or write fails because
    // the node is gone.
    m.nodes.erase(r.key);
    return 1;
  }
  if (mode & kOfExist) return 0;
  // The node exists here, having just been created or found, so the pointer needs no test.
  if (node(r.key)->unreadable) return fail(32);
  int handle = m.nextHandle++;
  m.files.open(handle, r.key);
  return handle;
}

int readFile(int file, void* buffer, int count) {
  auto& m = machine();
  standin::OpenFile* open = m.files.find(file);
  if (open == nullptr || count < 0) return kFileError;
  standin::Node* n = node(open->key);
  if (n == nullptr) return kFileError;
  long size = static_cast<long>(n->bytes.size());
  long position = open->position;
  // With 10 bytes and the position at 8, a request for 5 gets 2. At position 12 the difference is
  // -2, which max turns into 0, the answer for end of file.
  long got = std::max(0L, std::min<long>(count, size - position));
  // With badFrom at 100, a read of 10 from 90 still succeeds and one of 11 that the file can
  // supply fails. A failed read copies nothing and leaves the position alone.
  if (n->badFrom >= 0 && position + got > n->badFrom) return kFileError;
  if (got > 0) std::memcpy(buffer, n->bytes.data() + position, static_cast<size_t>(got));
  open->position += got;
  return static_cast<int>(got);
}

long seekFile(int file, long offset, int origin) {
  auto& m = machine();
  standin::OpenFile* open = m.files.find(file);
  if (open == nullptr) return -1;
  standin::Node* n = node(open->key);
  // Origin 0 counts from the start, 1 from the current position, and any other value from the end.
  long base = origin == 0 ? 0 : origin == 1 ? open->position : static_cast<long>(n ? n->bytes.size() : 0);
  // Only a position before the start is refused. One past the end is allowed: reads there give 0
  // bytes, and a write fills the gap.
  if (base + offset < 0) return -1;
  open->position = base + offset;
  return open->position;
}

int writeFile(int file, const void* data, int count) {
  auto& m = machine();
  standin::OpenFile* open = m.files.find(file);
  if (open == nullptr || count < 0) return kFileError;
  standin::Node* n = node(open->key);
  if (n == nullptr) return kFileError;
  long allowed = count;
  if (m.writeBudget >= 0) {
    // A short write, as on a full disk: with 10 left and 16 asked for, 10 bytes are written, 10 is
    // returned and the budget falls to 0. Callers notice by comparing the result with count.
    allowed = std::min<long>(count, m.writeBudget);
    m.writeBudget -= allowed;
  }
  size_t position = static_cast<size_t>(open->position);
  // Grows the file when needed and does not shorten it. After a seek past the end, resize fills
  // the gap with zero bytes.
  if (n->bytes.size() < position + static_cast<size_t>(allowed)) n->bytes.resize(position + static_cast<size_t>(allowed));
  std::memcpy(n->bytes.data() + position, data, static_cast<size_t>(allowed));
  n->writeTime = ++machine().clock;
  open->position += allowed;
  return static_cast<int>(allowed);
}

void closeFile(int file) { machine().files.close(file); }

// False for a folder or a missing file, with the stamp left as it was.
bool fileStamp(const char* path, FileStamp& stamp) {
  standin::Node* n = standin::nodeAt(path);
  if (n == nullptr || n->directory()) return false;
  stamp.writeTime = n->writeTime;
  stamp.size = n->bytes.size();
  return true;
}

namespace {

// The system's folding for finding, modelled for the letters the tests use: Latin with its
// accents (Latin-1 and Latin Extended-A), Greek and Cyrillic capitals, combining marks,
// the full-width forms and the ideographic space, and the mathematical bold letters (four
// bytes). Everything else folds to itself.
char32_t foldedChar(char32_t c) {
  // Latin-1 letters 0xC0-0xFF and Latin Extended-A 0x100-0x17F: the base letter, or '.' for
  // a letter that decomposes into none (lower-cased by the rules below).
  static const char kLatin1[] =
      "aaaaaa.ceeeeiiii.nooooo..uuuuy.."   // 0xC0-0xDF
      "aaaaaa.ceeeeiiii.nooooo..uuuuy.y";  // 0xE0-0xFF
  static const char kExtendedA[] =
      "aaaaaaccccccccdd..eeeeeeeeeegggggggghh..iiiiiiiii..."   // 0x100-0x133
      "jjkk.llllll....nnnnnn...oooooo..rrrrrrssssssss"         // 0x134-0x161
      "tttt..uuuuuuuuuuuuwwyyyzzzzzzs";                        // 0x162-0x17F
  // 0 tells foldForFind to add nothing, so a letter followed by a combining accent folds to the
  // bare letter.
  if (c >= 0x300 && c <= 0x36F) return 0;  // combining marks: dropped
  // Falls through on purpose: the full-width A at 0xFF21 becomes 0x41, which the ASCII rule below
  // then turns into 'a'.
  if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
  if (c == 0x3000) return ' ';
  if (c >= 0x1D400 && c <= 0x1D419) return c - 0x1D400 + 'a';
  if (c >= 0x1D41A && c <= 0x1D433) return c - 0x1D41A + 'a';
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  // For 0xE9 the index is 41, the tenth letter of the second row, which is 'e'.
  if (c >= 0xC0 && c <= 0xFF && kLatin1[c - 0xC0] != '.') return static_cast<unsigned char>(kLatin1[c - 0xC0]);
  // Reached by the capitals marked '.', whose small letters lie 32 higher: 0xC6 becomes 0xE6. 0xD7
  // is the multiplication sign and stays.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    if (kExtendedA[c - 0x100] != '.') return static_cast<unsigned char>(kExtendedA[c - 0x100]);
    // These capitals have no base letter in the table, and their small letter is the next code
    // point.
    if (c == 0x110 || c == 0x126 || c == 0x141 || c == 0x14A || c == 0x152 || c == 0x166) return c + 1;
    return c;
  }
  // Greek: the accented vowels to their plain ones, capitals to small.
  switch (c) {
    case 0x386: case 0x3AC: return 0x3B1;
    case 0x388: case 0x3AD: return 0x3B5;
    case 0x389: case 0x3AE: return 0x3B7;
    case 0x38A: case 0x3AF: return 0x3B9;
    case 0x38C: case 0x3CC: return 0x3BF;
    case 0x38E: case 0x3CD: return 0x3C5;
    case 0x38F: case 0x3CE: return 0x3C9;
    default: break;
  }
  // 0x3A2 is an unassigned place in the row of capitals, so it folds to itself.
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  // Cyrillic: Й and Ё are И and Е with a mark; the two rows of capitals to small.
  if (c == 0x419 || c == 0x439) return 0x438;
  if (c == 0x401 || c == 0x451) return 0x435;  // Ё: Е and its diaeresis
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  // This row lies 80 below its small letters: 0x402 becomes 0x452. 0x401 was already handled
  // above.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

// One code point of valid UTF-8 at `text[i]`, moving `i` past it.
char32_t decodeAt(const std::string& text, size_t& i) {
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = utf8::sequenceLength(text.data() + i, text.size() - i);
  // The mask keeps the payload bits of the lead byte. For C3 A9 the length is 2 and the mask 0x1F,
  // leaving 3; the next byte adds 0x29, which makes 0xE9.
  char32_t c = n == 1 ? b[i] : (b[i] & (0xFF >> (n + 1)));
  for (size_t k = 1; k < n; ++k) c = (c << 6) | (b[i + k] & 0x3F);
  // Moves on by at least one byte, so a loop over the text comes to an end even when the length is
  // 0.
  i += n == 0 ? 1 : n;
  return c;
}

// The reverse of decodeAt: 0xE9 becomes C3 A9. The branches follow the UTF-8 limits for one to
// four bytes.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// Returns the folded length whether or not it fits. `out` is written only when the result and its
// terminator fit, so a return value of `capacity` or more means that nothing was stored.
int foldForFind(const char* text, int length, char* out, int capacity) {
  std::string folded;
  const std::string source(text, static_cast<size_t>(length > 0 ? length : 0));
  // Text that is not valid UTF-8 is passed on byte for byte, because decodeAt needs valid input.
  if (!utf8::isValid(source.c_str(), source.size())) {
    folded = source;
  } else {
    for (size_t i = 0; i < source.size();) {
      const char32_t c = foldedChar(decodeAt(source, i));
      if (c != 0) appendUtf8(folded, c);
    }
  }
  const int bytes = static_cast<int>(folded.size());
  if (bytes < capacity) {
    std::memcpy(out, folded.data(), folded.size());
    out[bytes] = '\0';
  }
  return bytes;
}

// Plain byte order, so letter case matters and 'Z' comes before 'a'.
int compareText(const char* a, const char* b) { return std::strcmp(a, b); }

// Steps one byte and stays put on the terminator, so a loop cannot run past the end.
const char* nextChar(const char* p) { return *p != '\0' ? p + 1 : p; }

// An unknown id empties the buffer and returns 0. Otherwise the result is the length of what was
// copied, which may be less than the full message.
int loadMessageText(uint16_t id, char* buffer, int size) {
  static const std::map<uint16_t, const char*> table = {
      {IDS_CANNOT_OPEN, MSG_CANNOT_OPEN}, {IDS_NOT_FOUND, MSG_NOT_FOUND},
      {IDS_TOO_DEEP, MSG_TOO_DEEP},       {IDS_NO_HELP, MSG_NO_HELP},
      {IDS_ASK_CREATE, MSG_ASK_CREATE},   {IDS_CANNOT_CREATE, MSG_CANNOT_CREATE},
      {IDS_TOO_LONG, MSG_TOO_LONG},       {IDS_CANNOT_SAVE, MSG_CANNOT_SAVE},
      {IDS_BAD_QUOTES, MSG_BAD_QUOTES},
      {IDS_NAME_TOO_LONG, MSG_NAME_TOO_LONG}, {IDS_CANNOT_START, MSG_CANNOT_START},
      {IDS_AND_MORE, MSG_AND_MORE},       {IDS_WHY_NOT_FOUND, MSG_WHY_NOT_FOUND},
      {IDS_WHY_ACCESS_DENIED, MSG_WHY_ACCESS_DENIED}, {IDS_WHY_NOT_A_PROGRAM, MSG_WHY_NOT_A_PROGRAM},
      {IDS_WHY_FOLDER, MSG_WHY_FOLDER},   {IDS_WHY_NO_MEMORY, MSG_WHY_NO_MEMORY},
      {IDS_WHY_IN_USE, MSG_WHY_IN_USE},
      {IDS_WHY_OTHER, MSG_WHY_OTHER},
      {IDS_WHY_NO_SUCH_FILE, MSG_WHY_NO_SUCH_FILE},
      {IDS_WHY_NO_ASSOCIATION, MSG_WHY_NO_ASSOCIATION},
      {IDS_WHY_NO_ASSOCIATION_BARE, MSG_WHY_NO_ASSOCIATION_BARE},
      {IDS_WHY_NO_RUNAS, MSG_WHY_NO_RUNAS},
      {IDS_WHY_REFUSED, MSG_WHY_REFUSED},
      {IDS_HOTKEY_TAKEN, MSG_HOTKEY_TAKEN}, {IDS_BATCH_TEXT, MSG_BATCH_TEXT},
  };
  if (size <= 0) return 0;
  auto found = table.find(id);
  copyBounded(buffer, static_cast<size_t>(size), found != table.end() ? found->second : "");
  return static_cast<int>(textLength(buffer));
}

bool loadTextResource(const char* name, TextResource& resource) {
  static const std::map<std::string, const char*> files = {{"INITEXT", "default_menu.txt"},
                                                           {"HELPTEXT", "help.txt"}};
  auto& m = machine();
  resource = {};
  auto file = files.find(name);
  // Names match exactly, letter case included. Only the two in the table can be loaded; bytes set
  // under another name are not served.
  if (file == files.end() || m.hiddenResources.count(name)) return false;
  // The entry is created here if absent and filled from disk on first use, so later loads share
  // the same string.
  std::string& bytes = m.resources[name];
  if (bytes.empty()) bytes = standin::readResourceFile(file->second);
  if (bytes.empty()) return false;
  // Points into the machine's own string. It holds until setResource changes that resource or the
  // machine is reset, and releasing only clears the caller's record.
  resource.data = bytes.data();
  resource.size = bytes.size();
  resource.handle = &bytes;
  return true;
}

void releaseTextResource(TextResource& resource) { resource = {}; }

int showMessageBox(WindowHandle owner, const char* text, const char* caption, uint16_t style) {
  auto& m = machine();
  // The three counts record how many launches, show calls and focus changes came before this box,
  // which lets a test check the order of events.
  m.boxes.push_back({owner, text, caption, style, m.launches.size(), m.shows.size(), m.focusGiven.size()});
  if (m.answers.empty()) return kIdOk;
  int answer = m.answers.front();
  m.answers.pop_front();
  return answer;
}

void defaultBeep() { ++machine().beeps; }

CursorHandle showWaitCursor() {
  auto& m = machine();
  // 2 stands for the wait cursor and 1 for the other. In nested use the inner call gets 2, so its
  // restore leaves the wait cursor showing until the outer one puts back 1.
  CursorHandle previous = reinterpret_cast<CursorHandle>(static_cast<intptr_t>(m.wait ? 2 : 1));
  m.wait = true;
  return previous;
}

void restoreCursor(CursorHandle cursor) { machine().wait = reinterpret_cast<intptr_t>(cursor) == 2; }

void listClear(ListHandle list) {
  auto& box = standin::list(list);
  box.items.clear();
  box.selection = -1;
  // Counts changes made while redrawing is off.
  if (!box.redraw) ++box.changesHidden;
}

int listAppend(ListHandle list, const char* text) {
  auto& box = standin::list(list);
  box.items.emplace_back(text);
  if (!box.redraw) ++box.changesHidden;
  return static_cast<int>(box.items.size()) - 1;
}

int listInsert(ListHandle list, int index, const char* text) {
  auto& box = standin::list(list);
  // An index outside the list, such as -1, means the end. The return value is the place really
  // used.
  if (index < 0 || index > static_cast<int>(box.items.size())) index = static_cast<int>(box.items.size());
  box.items.insert(box.items.begin() + index, text);
  if (box.redraw)
    ++box.repaints;
  else
    ++box.changesHidden;
  return index;
}

void listDelete(ListHandle list, int index) {
  auto& box = standin::list(list);
  if (index < 0 || index >= static_cast<int>(box.items.size())) return;
  box.items.erase(box.items.begin() + index);
  // The selection follows its item: with 4 selected, deleting 2 makes it 3, and deleting 4 itself
  // leaves nothing selected.
  if (box.selection == index) box.selection = -1;
  else if (box.selection > index) --box.selection;
}

int listCount(ListHandle list) { return static_cast<int>(standin::list(list).items.size()); }

int listText(ListHandle list, int index, char* buffer, int size) {
  // Without room nothing is written. A bad index also returns -1 but empties the buffer, which
  // tells it from an empty item, whose length is 0.
  if (size <= 0) return -1;
  auto& box = standin::list(list);
  if (index < 0 || index >= static_cast<int>(box.items.size())) {
    buffer[0] = '\0';
    return -1;
  }
  copyBounded(buffer, static_cast<size_t>(size), box.items[static_cast<size_t>(index)].c_str());
  return static_cast<int>(textLength(buffer));
}

int listSelection(ListHandle list) { return standin::list(list).selection; }

void listSelect(ListHandle list, int index) {
  auto& box = standin::list(list);
  box.selection = (index >= 0 && index < static_cast<int>(box.items.size())) ? index : -1;
}

void listSetRedraw(ListHandle list, bool on) { standin::list(list).redraw = on; }

void listRepaint(ListHandle list) { ++standin::list(list).repaints; }

WindowHandle focusedWindow() { return machine().focus; }
void giveFocus(WindowHandle window) {
  machine().focus = window;
  machine().focusGiven.push_back(window);
}
void showWindowAs(WindowHandle window, int showCommand) { machine().shows.push_back({window, showCommand}); }

int readProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                      int size) {
  if (size <= 0) return 0;
  const std::optional<std::string> value = profile_file::valueOf(machine().winIni, section, key);
  // The fallback is used only when the key is absent; a value that is found wins even if it is
  // empty.
  copyBounded(buffer, static_cast<size_t>(size), value ? value->c_str() : fallback != nullptr ? fallback : "");
  return static_cast<int>(textLength(buffer));
}

int readProfileInt(const char* section, const char* key, int fallback) {
  const std::optional<std::string> value = profile_file::valueOf(machine().winIni, section, key);
  // A value that is present goes through integerOf even if it is no number; the fallback serves
  // only a missing key.
  return value ? profile_file::integerOf(value->c_str()) : fallback;
}

namespace {

// WIN.INI on a disk of `room` bytes.
class WinIniTarget final : public profile_file::Target {
 public:
  WinIniTarget(std::string& file, size_t room) : file_(file), room_(room) {}
  bool writeAt(size_t offset, const char* data, size_t count) override {
    if (offset > file_.size()) file_.resize(offset, '\0');
    // With room for 100 bytes, writing 10 at offset 96 stores 4 and returns false. The stored part
    // remains, as on a disk that fills up in the middle of a write.
    const size_t fits = offset >= room_ ? 0 : std::min(count, room_ - offset);
    if (file_.size() < offset + fits) file_.resize(offset + fits);
    // Replaces exactly as many bytes as it writes, so the text behind them does not shift.
    file_.replace(offset, fits, data, fits);
    return fits == count;
  }
  bool endAt(size_t size) override {
    if (size > room_) return false;
    file_.resize(size, '\0');
    return true;
  }
  bool flush() override { return true; }

 private:
  std::string& file_;
  size_t room_;
};

}  // namespace

bool writeProfileKeys(const char* section, const ProfileKey* keys, size_t count) {
  auto& m = machine();
  if (m.profileWritesFail) return false;
  // A copy is needed: the target writes into m.winIni while replaceInPlace is still given the old
  // text.
  const std::string before = m.winIni;
  const std::optional<std::string> after = profile_file::withKeys(before, section, keys, count);
  if (!after) return false;
  WinIniTarget target(m.winIni, m.profileRoom);
  return profile_file::replaceInPlace(target, before, *after);
}

bool writeProfileString(const char* section, const char* key, const char* value) {
  const ProfileKey one{key, value};
  return writeProfileKeys(section, &one, 1);
}

// Returns the full length of the value even when it does not fit, with the buffer left empty, so a
// caller can ask again with more room. -1 means the variable is not set, and 0 that it is set but
// empty.
int environmentVariable(const char* name, char* buffer, int size) {
  char none[1];
  if (size <= 0) {
    buffer = none;
    size = 0;
  }
  if (size > 0) buffer[0] = '\0';
  auto& variables = machine().environment;
  auto found = variables.end();
  // In the 32-bit view the native variable is tried first. If the name has no native counterpart,
  // or that one is not set, the plain name is looked up below.
  if (const char* native = machine().wow64View ? nativeFolderVariable(name) : nullptr)
    found = variables.find(standin::upper(native));
  if (found == variables.end()) found = variables.find(standin::upper(name != nullptr ? name : ""));
  if (found == variables.end()) return -1;
  const std::string& value = found->second;
  // Strictly less, to leave room for the terminator: a buffer of 10 takes a value of up to 9
  // bytes.
  if (value.size() < static_cast<size_t>(size)) copyBounded(buffer, static_cast<size_t>(size), value.c_str());
  return static_cast<int>(value.size());
}

int32_t fileAttributes(const char* path) {
  standin::Node* n = standin::nodeAt(path);
  // The word as the Win32 layer gives it: bit 31 masked off, so that -1 means none.
  return n != nullptr ? static_cast<int32_t>(n->attributes & 0x7fffffff) : -1;
}

bool knownFolder(KnownFolder folder, char* buffer, int size) {
  if (size <= 0) return false;
  const char* path = folder == KnownFolder::Program  ? machine().programFolder.c_str()
                     : folder == KnownFolder::System ? "C:\\WINDOWS\\SYSTEM"
                                                     : "C:\\WINDOWS";
  // All or nothing: a path that does not fit fails instead of being cut short. An empty program
  // folder fails too.
  if (!copyWhole(buffer, static_cast<size_t>(size), path) || path[0] == '\0') return false;
  return true;
}

int currentDrive() { return machine().drive; }

void selectDrive(int drive) {
  // An unknown drive is ignored without a sign, so a caller that must know compares currentDrive()
  // afterwards.
  if (machine().drives.count(drive)) machine().drive = drive;
}

bool currentDirectory(int drive, char* buffer, int size) {
  if (size <= 0) return false;
  buffer[0] = '\0';
  auto& m = machine();
  // Drive 0 asks for the directory on a share, which has an answer only while the program stands
  // on one.
  if (drive == 0 ? m.drive != 0 : !m.drives.count(drive)) return false;
  copyBounded(buffer, static_cast<size_t>(size), m.directories[drive].c_str());
  return true;
}

int changeDirectory(const char* path) {
  Resolved r;
  if (path == nullptr || !resolve(path, r)) return 15;  // invalid drive
  standin::Node* n = node(r.key);
  if (n == nullptr || !n->directory()) return 3;  // path not found
  // For a drive with a letter only that drive's directory changes: going to "D:\X" while C is
  // current leaves C current until selectDrive is called.
  machine().directories[r.drive] = r.display;
  if (r.drive == 0) machine().drive = 0;  // onto the share: no drive is current
  return 0;
}

int loadAndExecute(const char* application, const char* program, const char* tail,
                   uint16_t showCommand) {
  auto& m = machine();
  // As the system: a file that is there but holds no program starts nothing.
  if (application != nullptr && startableAs(application) == Startable::NotProgram)
    return kErrorBadExeFormat;
  std::string tailBytes;
  if (tail != nullptr) tailBytes = tail;
  // Recorded before the scripted failure is looked up, so a failing launch is listed as well, with
  // the drive and directory it was started from.
  m.launches.push_back({program, tailBytes, showCommand, m.drive, m.directories[m.drive],
                        application != nullptr ? application : "", ""});
  if (m.launchFocus != nullptr) m.focus = m.launchFocus;
  auto failing = m.failingPrograms.find(standin::upper(program));
  return failing != m.failingPrograms.end() ? failing->second : 0;
}

int legacyCodePage() { return standin::machine().legacyCodePage; }

namespace {

// The scheme of an address ("HTTPS:"), or "" for anything else.
std::string schemeOf(const std::string& file) {
  const size_t colon = file.find("://");
  if (colon == std::string::npos || colon < 2) return "";
  for (size_t i = 0; i < colon; ++i) {
    const char c = file[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // The first character must be a letter; digits, '+', '-' and '.' are accepted after it.
    if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return "";
  }
  return standin::upper(file.substr(0, colon + 1));
}

// The ending of the last part of `path` (".ZZZ"), or "".
std::string endingOf(const std::string& path) {
  const size_t last = path.find_last_of("\\/:");
  const size_t dot = path.rfind('.');
  // A dot in a folder name does not count: in "C:\A.B\C" the dot at 4 lies before the last
  // separator at 6, so there is no ending. For "A.TAR.GZ" the ending is ".GZ".
  if (dot == std::string::npos || (last != std::string::npos && dot < last)) return "";
  return standin::upper(path.substr(dot));
}

const char* verbName(ShellVerb verb) { return verb == ShellVerb::RunAs ? "runas" : "open"; }

// The program set for `file` and `verb`, or "".
std::string associationOf(const std::string& file, ShellVerb verb) {
  const std::string scheme = schemeOf(file);
  // The scheme goes first, so an address that ends in ".HTM" is looked up under "HTTPS:" and not
  // by its ending.
  const std::string key = scheme.empty() ? endingOf(file) : scheme;
  auto& all = machine().associations;
  auto found = all.find(key);
  if (key.empty() || found == all.end()) return "";
  auto program = found->second.find(verbName(verb));
  return program != found->second.end() ? program->second : "";
}

}  // namespace

int shellOpen(const char* file, const char* parameters, const char* directory, uint16_t showCommand,
              ShellVerb verb) {
  auto& m = machine();
  const std::string name = file != nullptr ? file : "";
  // An address names no file, so it skips the checks for existence and association and is launched
  // directly.
  if (schemeOf(name).empty()) {
    const int32_t attributes = fileAttributes(name.c_str());
    if (attributes < 0) return kErrorFileNotFound;
    // As the system: a folder or shortcut is opened, a program (by its ending, as the
    // system's own kinds for programs say) started; a document needs the program set for
    // its kind and verb, whatever it holds.
    const std::string ending = endingOf(name);
    const bool opensItself = isDirectoryAttributes(attributes) || ending == ".LNK" || ending == ".EXE" ||
                             ending == ".COM" || ending == ".PIF" || ending == ".BAT" || ending == ".CMD";
    if (!opensItself && associationOf(name, verb).empty()) return kErrorNoAssociation;
  }
  // Without a directory given, the launch is recorded in the current one.
  std::string where = directory != nullptr ? directory : m.directories[m.drive];
  m.launches.push_back({name, parameters != nullptr ? parameters : "", showCommand, m.drive, where,
                        name, verbName(verb)});
  if (m.launchFocus != nullptr) m.focus = m.launchFocus;
  auto failing = m.failingPrograms.find(standin::upper(name));
  return failing != m.failingPrograms.end() ? failing->second : 0;
}

bool associatedProgram(const char* file, ShellVerb verb, char* program, size_t size) {
  // Emptied first, so a caller that ignores a false result does not read old text.
  if (size > 0) program[0] = '\0';
  const std::string found = associationOf(file != nullptr ? file : "", verb);
  return !found.empty() && copyWhole(program, size, found.c_str());
}

void systemErrorText(int code, char* buffer, size_t size) {
  // The stand-in's system has words for a few refusals; tests script them with failLaunch.
  const char* words = code == kErrorAccessDenied ? "Access is denied"
                      : code == 1260             ? "This program is blocked by group policy"
                                                 : "";
  copyBounded(buffer, size, words);
}


namespace {

// 1252's bytes 0x80-0x9F; the five it leaves undefined read, as on Windows, as the C1
// control of the same number.
constexpr char16_t k1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A small model of 932: ASCII, the half-width katakana, and a few double-byte characters;
// any other byte or pair reads as U+30FB, the code page's own replacement.
constexpr char16_t k932Replacement = 0x30FB;
// `bytes` holds the lead byte in its high half and the trail byte in its low half; `unit` is the
// UTF-16 character they stand for.
struct DoubleByte {
  unsigned short bytes;
  char16_t unit;
};
constexpr DoubleByte k932Pairs[] = {
    {0x8140, 0x3000}, {0x82A0, 0x3042}, {0x8341, 0x30A2}, {0x8CEA, 0x8A9E},
    {0x93FA, 0x65E5}, {0x967B, 0x672C}, {0x8E71, 0x5B50}, {0x96BC, 0x540D}};

// The gap between the two ranges holds the single-byte katakana, 0xA1 to 0xDF.
bool isLead932(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

// Returns the number of UTF-8 bytes without the terminator. On an unsupported code page, a
// negative length or too little room it returns -1 with `out` emptied, so no partial text is left.
int legacyToUtf8(int codePage, const char* bytes, int length, char* out, int capacity) {
  if (capacity <= 0) return -1;
  out[0] = '\0';
  if (length < 0 || (codePage != 1252 && codePage != 932)) return -1;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  const size_t room = static_cast<size_t>(capacity);
  size_t at = 0;
  auto fail = [&] {
    out[0] = '\0';
    return -1;
  };
  for (int i = 0; i < length; ++i) {
    if (b[i] < 0x80) {  // ASCII is the same in every code page and in UTF-8
      // Keeps one byte back for the terminator: with room for 4, three ASCII characters fit and a
      // fourth fails.
      if (at + 1 >= room) return fail();
      out[at++] = static_cast<char>(b[i]);
      continue;
    }
    char16_t c;
    if (codePage == 1252) {
      // From 0xA0 up the byte equals its code point; below that the table decides, so 0x80 gives
      // 0x20AC.
      c = b[i] < 0xA0 ? k1252High[b[i] - 0x80] : b[i];
    } else if (b[i] >= 0xA1 && b[i] <= 0xDF) {
      // The katakana keep their order, so an offset is enough: 0xB1 becomes 0xFF71.
      c = static_cast<char16_t>(0xFF61 + (b[i] - 0xA1));
    } else if (isLead932(b[i]) && i + 1 < length) {
      const unsigned short pair = static_cast<unsigned short>(b[i] << 8 | b[i + 1]);
      // The second byte is used up whether or not the pair is known, so an unknown pair gives one
      // replacement character and not two.
      ++i;
      c = k932Replacement;
      for (const DoubleByte& d : k932Pairs)
        if (d.bytes == pair) c = d.unit;
    } else {
      // Also reached by a lead byte at the very end of the text, which has no second byte to pair
      // with.
      c = k932Replacement;
    }
    const int written = utf8::fromUtf16(&c, 1, out + at, room - at);
    if (written < 0) return fail();
    at += static_cast<size_t>(written);
  }
  out[at] = '\0';
  return static_cast<int>(at);
}

// The watch: the stand-in has no one else to change its files, so a watch is only ever
// signalled by the test, which then calls what the window calls.
FolderWatch watchFolderOf(const char* path) {
  const std::string full = path;
  const size_t slash = full.find_last_of("\\/");
  if (slash == std::string::npos) return kNoWatch;
  // For "C:\X.TXT" the slash is at 2 and three characters are kept, because "C:" alone would mean
  // the current directory of that drive and not its root.
  const standin::Node* folder = standin::nodeAt(full.substr(0, slash == 2 ? 3 : slash));
  // The watch is the address of the folder's node, so it is tied to that node and lasts only as
  // long as the node does.
  return folder != nullptr && folder->directory() ? const_cast<standin::Node*>(folder) : kNoWatch;
}

bool watchAgain(FolderWatch watch) { return watch != kNoWatch; }

void stopWatching(FolderWatch) {}

}  // namespace zarvo
