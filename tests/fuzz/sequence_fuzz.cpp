// launchItem over an arbitrary program and `rest`, with arbitrary settings, on the
// stand-in drive map. After every run the initial drive and its directory are back. The
// launches themselves are checked against a model of the pairing: which programs start,
// in which order, with which show command and command tail; a run that would need a cut
// name or command line starts nothing and takes no closing step. A program named
// FAIL.EXE never starts: each such launch is named in one message after the run, and a
// run in which nothing started leaves the launcher as it was.
// A value without '"' and '%' is held to the model of the launcher before quoted names
// and variables, unchanged: such values must run exactly as they always have.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drive_map.h"
#include "program_list_model.h"
#include "launch/classify.h"
#include "launch/sequence.h"
#include "messages.h"
#include "settings/settings.h"
#include "text/text.h"
#include "text/utf8.h"

namespace {

// What a failed check prints besides its own words: the item, the model's launches and
// the stand-in's, so that a finding can be read without a debugger.
std::string failureContext;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "sequence fuzz: %s\n%s", what, failureContext.c_str());
    std::abort();
  }
}

using zarvo::fuzz::upper;

// "scheme://": two characters of scheme at least, so that no drive is taken for one.
bool isUrl(const std::string& token) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (token.empty() || !letter(token[0])) return false;
  size_t i = 1;
  while (i < token.size() && (letter(token[i]) || (token[i] >= '0' && token[i] <= '9') ||
                              token[i] == '+' || token[i] == '-' || token[i] == '.'))
    ++i;
  return i >= 2 && token.compare(i, 3, "://") == 0;
}

// The last part of the path, trailing separators aside, ends in .EXE, .COM or .PIF.
bool isProgram(const std::string& token) {
  if (isUrl(token)) return false;
  std::string u = upper(token);
  while (!u.empty() && (u.back() == '\\' || u.back() == '/')) u.pop_back();
  const size_t last = u.find_last_of("\\/:");
  const std::string part = last == std::string::npos ? u : u.substr(last + 1);
  if (part.size() < 4) return false;
  const std::string end = part.substr(part.size() - 4);
  return end == ".EXE" || end == ".COM" || end == ".PIF";
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> tokens;
  size_t start = text.find_first_not_of(", ");
  while (start != std::string::npos) {
    size_t end = text.find_first_of(", ", start);
    tokens.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    start = end == std::string::npos ? end : text.find_first_not_of(", ", end);
  }
  return tokens;
}

// The model's own statement of the rule: the directory bit, and no volume label.
bool isDirectory(int32_t attributes) {
  return attributes >= 0 && (attributes & 0x10) != 0 && (attributes & 0x08) == 0;
}

// What a program's search finds, as the model has it.
enum class Found { Program, Nothing, Folder, NotProgram };

struct Expected {
  std::string program;  // as sent ("" for a batch file: its path found, quoted for the interpreter)
  std::string name;     // as the messages name it
  std::string tailText;
  int showCommand;
  bool inInitialPlace;
  Found found;
  // The item's first token when the system opens it (a document, shortcut, folder or
  // address): what it is, and why it does not open ("" when it does).
  bool opens = false;
  bool folder = false;
  std::string whyNot;
};

struct Model {
  bool refused = false;
  const char* message = MSG_TOO_LONG;
  std::vector<Expected> launches;
};

const int16_t kModes[] = {1, 2, 3, 7, 1, 2, 3, 0};

constexpr const char* kFailing = "FAIL.EXE";

// Lengths as the system counts a path: UTF-16 units.
size_t units(const std::string& s) { return zarvo::utf8::utf16Units(s.c_str()); }

bool hasSpace(const std::string& s) { return s.find(' ') != std::string::npos; }
bool hasQuote(const std::string& s) { return s.find('"') != std::string::npos; }
std::string quoted(const std::string& s) { return hasSpace(s) ? "\"" + s + "\"" : s; }

bool separator(char c) { return c == '\\' || c == '/'; }

// A batch file is run by the command interpreter: it is named by a last part ending in
// .BAT or .CMD (trailing dots and spaces aside); its name and argument are quoted when they
// hold a space, a tab or any of & | < > ^ ( ) , ; =, and an item whose batch file's name,
// path found or argument holds a %, a ! or a quote is refused.
bool batchName(std::string name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  const std::string u = upper(name);
  return u.size() > 4 && (u.ends_with(".BAT") || u.ends_with(".CMD"));
}
std::string forInterpreter(const std::string& s) {
  return s.find_first_of(" \t&|<>^(),;=") != std::string::npos ? "\"" + s + "\"" : s;
}
bool interpreterReads(const std::string& s) { return s.find_first_of("%!\"") != std::string::npos; }

// A text as Zarvo's messages show it: controls (C0, DEL, C1), U+061C, U+200B-U+200F,
// U+202A-U+202E, U+2060, U+2066-U+2069 and U+FEFF written as \u{XXXX}; bytes that begin
// no well-formed sequence as they are.
std::string shownInMessages(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    size_t n = zarvo::utf8::sequenceLength(s.data() + i, s.size() - i);
    if (n == 0) {
      out += s[i++];
      continue;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(s.data() + i);
    uint32_t c = n == 1 ? b[0] : n == 2 ? (b[0] & 0x1F) : n == 3 ? (b[0] & 0x0F) : (b[0] & 0x07);
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (b[k] & 0x3F);
    const bool hidden = c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x061C ||
                        (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || c == 0x2060 ||
                        (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
    if (hidden) {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(c));
      out += escape;
    } else {
      out.append(s, i, n);
    }
    i += n;
  }
  return out;
}

std::string here() {
  char buffer[300];
  zarvo::currentDirectory(zarvo::currentDrive(), buffer, sizeof buffer);
  return buffer;
}

std::string joined(std::string folder, const std::string& name) {
  if (folder.back() != '\\') folder += '\\';
  return folder + name;
}

// The search, with the stand-in standing in the initial directory: a name with a folder
// part or a drive as it stands (from there); any other in the system folder, the Windows
// folder, the program's folder, the initial directory (the map sets no PATH), and last in
// `moved`; ".exe" added to a last part without a '.'; the first thing of that name
// decides, and a name found nowhere that is itself a folder (taken from `moved`, or from
// the initial directory for a name with a folder) is told as one. A file found starts when
// the system can run it: its bytes begin "MZ", or it is a batch file by the name the
// system reads; any other is found but is no program.
std::string asTheSystemReads(const std::string& path);

Found searchModel(const std::string& name, const std::string& moved, std::string* path = nullptr) {
  using namespace zarvo;
  const size_t last = name.find_last_of("\\/:");
  const std::string file = name.find('.', last == std::string::npos ? 0 : last + 1) == std::string::npos
                               ? name + ".exe"
                               : name;
  auto decide = [](int32_t attributes, const std::string& path) {
    if (isDirectory(attributes)) return Found::Folder;
    // The kind is the file's, as the system reads its name: "\\X.BAT\\." is a batch file.
    const std::string u = upper(asTheSystemReads(path));
    const bool batch = u.size() > 4 && (u.ends_with(".BAT") || u.ends_with(".CMD"));
    return standin::fileBytes(path).starts_with("MZ") || batch ? Found::Program : Found::NotProgram;
  };
  if (name.find_first_of("\\/") != std::string::npos || (name.size() > 1 && name[1] == ':')) {
    const int32_t attributes = fileAttributes(file.c_str());
    if (path != nullptr) *path = file;
    if (attributes >= 0) return decide(attributes, file);
    return isDirectory(fileAttributes(name.c_str())) ? Found::Folder : Found::Nothing;
  }
  for (const std::string& folder : {std::string("C:\\WINDOWS\\SYSTEM"), std::string("C:\\WINDOWS"),
                                    standin::programFolder(), here(), moved}) {
    const int32_t attributes = fileAttributes(joined(folder, file).c_str());
    if (path != nullptr) *path = joined(folder, file);
    if (attributes >= 0) return decide(attributes, joined(folder, file));
  }
  return isDirectory(fileAttributes(joined(moved, name).c_str())) ? Found::Folder : Found::Nothing;
}

bool endsIn(const std::string& name, const std::string& ending) {
  const std::string u = upper(name);
  return u.size() >= ending.size() && u.compare(u.size() - ending.size(), ending.size(), ending) == 0 &&
         u.find_first_of("\\/:", u.size() - ending.size()) == std::string::npos;
}

// The ending of the last part of `name`, from its last '.' ("" for none).
std::string endingOf(const std::string& name) {
  const size_t last = name.find_last_of("\\/:");
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || (last != std::string::npos && dot < last)) return "";
  return name.substr(dot);
}

// `path` with its "." and ".." parts taken as the system takes them, separators after a
// part dropped: "C:\\X\\README.EXE/." and "README.EXE\\A\\.." are README.EXE.
std::string asTheSystemReads(const std::string& path) {
  size_t start = path.size() >= 2 && path[1] == ':' ? 2 : 0;
  std::string prefix = path.substr(0, start);
  std::vector<std::string> parts;
  bool rooted = start < path.size() && separator(path[start]);
  while (start < path.size()) {
    size_t end = start;
    while (end < path.size() && !separator(path[end])) ++end;
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out = prefix + (rooted ? "\\" : "");
  for (size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? "\\" : "") + parts[i];
  return out;
}

// The item's first token, read as what the system opens: an address; a file the search
// finds, with an ending of its own; a folder or file of that name from the initial
// directory (where the model stands); or, found nowhere, a name with a plain ending,
// which does not exist. A program by its ending, a batch file, and any other name stay
// programs. `found` and `path` are the search's answer. The machine has no program set
// for any kind, so of the files only a shortcut opens, whatever a document holds.
bool openedModel(const std::string& name, Found found, const std::string& path, Expected& e) {
  using namespace zarvo;
  if (isUrl(name)) {
    e.opens = true;
    return true;
  }
  if (isProgram(name) || batchName(name)) return false;
  const std::string ending = endingOf(name);
  std::string file;
  if (found == Found::Program || found == Found::NotProgram) {
    if (ending.empty()) return false;
    file = path;
  } else if (fileAttributes(name.c_str()) >= 0) {
    file = name;
  } else {
    bool plain = ending.size() > 1;
    for (size_t i = 1; i < ending.size(); ++i)
      if (!std::isalnum(static_cast<unsigned char>(ending[i]))) plain = false;
    if (!plain || found != Found::Nothing) return false;
    e.opens = true;
    e.whyNot = "the file or folder does not exist";
    return true;
  }
  e.folder = isDirectory(fileAttributes(file.c_str()));
  // The system knows a file by the name it reads: "readme.exe/." is README.EXE, started
  // as a program whatever it holds.
  const std::string stripped = asTheSystemReads(file);
  if (!e.folder && (isProgram(stripped) || batchName(stripped))) return false;
  e.opens = true;
  const bool opensItself = e.folder || endsIn(stripped, ".LNK");
  if (!opensItself) {
    const std::string kind = endingOf(stripped);
    e.whyNot = kind.empty() ? "no program is set to open files without an ending"
                            : "no program is set to open " + kind + " files";
  }
  return true;
}

// A folder part that is not a drive's root: such a file is sent as its full path.
bool relativeFolder(const std::string& text) {
  if (text.size() >= 2 && separator(text[0]) && separator(text[1])) return false;
  const bool drive = text.size() >= 2 && text[1] == ':';
  const std::string rest = drive ? text.substr(2) : text;
  if (drive && !rest.empty() && separator(rest[0])) return false;
  return rest.find_first_of("\\/") != std::string::npos;
}

// The pairing of programs and arguments over tokens already split (and expanded): which
// programs start, in which order, with which show command and tail. `sent` gives the
// text a name is sent as. Each pass is walked on the stand-in itself, the way the
// launcher of old walked it (into the argument's drive and directory, back to the initial
// drive and directory), each program searched for as above, and the machine is put back
// after. `tooLong` is set when a file's full path is too long to send.
std::vector<Expected> pairModel(const std::string& program, const std::vector<std::string>& tokens,
                                const zarvo::Settings& s, int runMode, const zarvo::fuzz::Place& initial,
                                std::string (*sent)(const std::string&), bool& tooLong,
                                bool& batchRefused) {
  using namespace zarvo;
  std::vector<Expected> expected;
  std::string pending = program;
  size_t passes = tokens.size() + (!tokens.empty() && isProgram(tokens.back()) ? 1 : 0);
  if (passes == 0) passes = 1;
  for (size_t i = 0; i < passes; ++i) {
    const std::string token = i < tokens.size() ? tokens[i] : std::string();
    const bool tokenIsProgram = isProgram(token);
    std::string text = isUrl(token) ? token : upper(token);
    bool moved = false;
    std::string movedTo = here();
    const zarvo::fuzz::Place before = zarvo::fuzz::currentPlace();
    bool argumentIsFolder = false;
    if (tokenIsProgram) {
      text.clear();
    } else if (!isUrl(token)) {
      while (!text.empty() && text.back() == '\\') text.pop_back();
      const int32_t attributes = text.empty() ? -1 : fileAttributes(text.c_str());
      if (attributes >= 0) {
        moved = true;
        std::string rest = text;
        if (rest.size() >= 2 && rest[1] == ':') {
          selectDrive(rest[0] - 'A' + 1);
          rest = rest.substr(2);
        }
        if (isDirectory(attributes)) {
          // A folder is changed to as the system reads the whole name: "D:///" and "D:\\//"
          // are D's root, "D:" (a root whose "\\" was dropped) is D's current directory.
          changeDirectory(text.c_str());
        } else {
          std::string folder = rest.substr(0, rest.find_last_of("\\/") + 1);
          if (folder.size() > 1 && separator(folder.back())) folder.pop_back();
          // A file in a root given as "\\" moves no directory; one under "/" is changed to,
          // as the system changes to it.
          if (folder == "\\") folder.clear();
          if (!folder.empty()) changeDirectory(folder.c_str());
        }
        movedTo = here();
        if (!isDirectory(attributes) && relativeFolder(text)) {
          // Sent as its full path as the system reads it, from its drive's directory before
          // the pass moved: "X.TXT\\." is X.TXT, and "\\X.TXT" is in the root, which no
          // change of directory says.
          const bool named = text.size() >= 2 && text[1] == ':';
          const int drive = named ? text[0] - 'A' + 1 : before.drive;
          check(drive >= 1 && drive <= 5, "a file found on a drive the machine does not have");
          const std::string path = named ? text.substr(2) : text;
          const std::string full = separator(path[0]) ? std::string{static_cast<char>('A' + drive - 1), ':'} + path
                                                      : joined(before.directories[drive], path);
          text = asTheSystemReads(full);
          if (units(quoted(text)) > kMaxCommandLine && !pending.empty()) tooLong = true;
        }
        selectDrive(initial.drive);
        changeDirectory(initial.directories[initial.drive].c_str());
      }
      argumentIsFolder = isDirectory(attributes);
      if (isDirectory(attributes)) text.clear();
    }
    if (!pending.empty()) {
      std::string path;
      const Found found = searchModel(pending, movedTo, &path);
      const bool batch = batchName(pending);
      Expected e = {batch ? std::string() : sent(pending), pending, batch ? forInterpreter(text) : sent(text),
                    i > 0 && s.minimizeSecondary ? 7 : runMode, !moved, found};
      if (i == 0 && openedModel(pending, found, path, e)) {
        e.tailText.clear();
        // Only a folder after it is taken; anything else moves nothing, on any drive.
        if (!argumentIsFolder && !tokenIsProgram) {
          zarvo::fuzz::restorePlace(before);
          e.inInitialPlace = true;
        }
      } else if (batch) {
        if (!tooLong && !batchRefused &&
            (interpreterReads(pending) || ((found == Found::Program || found == Found::NotProgram) && interpreterReads(path)) ||
             interpreterReads(text)))
          batchRefused = true;
        if (!batchRefused && units(forInterpreter(text)) > kMaxCommandLine) tooLong = true;
      }
      expected.push_back(e);
    }
    pending = tokenIsProgram ? upper(token) : std::string();
  }
  zarvo::fuzz::restorePlace(initial);
  return expected;
}

std::string asWritten(const std::string& name) { return name; }

// The launcher before quotes and variables, for a value without '"' and '%' (and a first
// program without a space, as the lookup gives one): it must behave exactly so still.
Model modelBefore(const std::string& program, const std::string& rest, const zarvo::Settings& s,
                  int runMode, const zarvo::fuzz::Place& initial) {
  using namespace zarvo;
  // The lengths are judged on the untouched machine, before the run, as the plan judges
  // them; pairModel then walks the passes.
  Model model;
  const std::vector<std::string> tokens = split(rest);
  bool pendingArgument = !program.empty();
  for (const std::string& token : tokens) {
    if (units(token) > kMaxToken) model.refused = true;
    if (isProgram(token)) {
      if (units(token) > kMaxProgramToken) model.refused = true;
      pendingArgument = true;
      continue;
    }
    if (pendingArgument) {
      std::string u = upper(token);
      while (!u.empty() && u.back() == '\\') u.pop_back();
      if (units(u) > kMaxCommandLine && !isDirectory(fileAttributes(u.c_str()))) model.refused = true;
    }
    pendingArgument = false;
  }
  bool batchRefused = false;
  if (!model.refused)
    model.launches = pairModel(program, tokens, s, runMode, initial, asWritten, model.refused, batchRefused);
  if (batchRefused && !model.refused) model.message = MSG_BATCH_TEXT;
  model.refused = model.refused || batchRefused;
  if (model.refused) model.launches.clear();
  return model;
}

// Quotes and variables: tokens unquoted and expanded before they are classified; names
// with a space sent quoted, the quotes counted in the 79 of a command line but not in the
// 67 of a program. A quote out of place, in the list or in a name that must be quoted, is
// told before any length.
Model modelQuoted(const std::string& program, const std::string& rest, const zarvo::Settings& s,
                  int runMode, const zarvo::fuzz::Place& initial) {
  using namespace zarvo;
  bool badQuotes = false, tooLong = false;
  std::vector<std::string> tokens;
  if (!fuzz::splitQuoted(rest, tokens)) badQuotes = true;
  for (std::string& token : tokens) {
    token = fuzz::expand(token);
    if (units(token) > kMaxToken) tooLong = true;
    // One that does not even fit a token's buffer is nothing at all; one that fits is still
    // what it is, too long as it is: a program by its name takes the next token for its
    // argument, whose quotes are told first.
    if (token.size() >= static_cast<size_t>(kTokenSize)) token.clear();
  }
  if (hasQuote(program)) badQuotes = true;  // a program is started by the file found
  bool pendingArgument = !program.empty();
  for (const std::string& token : tokens) {
    // A token too long is told as that, whatever else is wrong with it.
    const bool over = units(token) > kMaxToken;
    if (isProgram(token)) {
      if (!over && hasQuote(token)) badQuotes = true;
      else if (!over && units(token) > kMaxProgramToken) tooLong = true;
      pendingArgument = true;
      continue;
    }
    if (pendingArgument && !over) {
      std::string u = upper(token);
      while (!u.empty() && u.back() == '\\') u.pop_back();
      if (!isDirectory(fileAttributes(u.c_str()))) {
        if (hasSpace(u) && hasQuote(u)) badQuotes = true;
        else if (units(quoted(u)) > kMaxCommandLine) tooLong = true;
      }
    }
    pendingArgument = false;
  }
  Model model;
  model.refused = badQuotes || tooLong;
  model.message = badQuotes ? MSG_BAD_QUOTES : MSG_TOO_LONG;
  if (!model.refused) {
    bool batchRefused = false;
    model.launches = pairModel(program, tokens, s, runMode, initial, quoted, tooLong, batchRefused);
    if (batchRefused && !tooLong) model.message = MSG_BATCH_TEXT;
    model.refused = tooLong || batchRefused;
    if (model.refused) model.launches.clear();
  }
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarvo;
  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  std::string program = in.ConsumeRandomLengthString(80);
  std::string rest = in.ConsumeRemainingBytesAsString();
  program = program.substr(0, program.find('\0')).substr(0, kMaxProgramToken);
  rest = rest.substr(0, rest.find('\0')).substr(0, kRestSize - 1);

  fuzz::standInDrives();
  const fuzz::RecordsCleared cleared;
  standin::failLaunch(kFailing, 5);
  Settings s;
  s.configuredMode = kModes[flags & 7];
  const int16_t mode = kModes[(flags >> 3) & 3];
  s.minimizeSelf = (flags >> 5) & 1;
  s.minimizeSecondary = (flags >> 6) & 1;
  const bool minimizedRun = mode == 2 || mode == 7;
  const int runMode = minimizedRun ? 7 : mode;
  WindowHandle main = standin::newWindow();
  WindowHandle focused = standin::newWindow();
  standin::setFocus(focused);
  const InitialDirectory saved = saveInitialDirectory();
  const fuzz::Place initial = fuzz::currentPlace();

  const bool asBefore = rest.find_first_of("\"%") == std::string::npos &&
                        program.find_first_of("\"% ") == std::string::npos;
  const Model model = asBefore ? modelBefore(program, rest, s, runMode, initial)
                               : modelQuoted(program, rest, s, runMode, initial);
  const bool refused = model.refused;
  const std::vector<Expected>& expected = model.launches;

  char programBuffer[kProgramSize];
  char restBuffer[kRestSize];
  copyBounded(programBuffer, program.c_str());  // both cut to fit above
  copyBounded(restBuffer, rest.c_str());
  launchItem(main, s, mode, saved, "Item", programBuffer, restBuffer);
  failureContext = "program [" + program + "] rest [" + rest + "]" + (asBefore ? " (as before)" : "") +
                   (refused ? " refused by the model: " + std::string(model.message) : "") + "\n";
  for (const Expected& e : expected)
    failureContext += "  model: [" + e.program + "] tail [" + e.tailText + "] found " +
                      std::to_string(static_cast<int>(e.found)) +
                      (e.opens ? " opens" + (e.whyNot.empty() ? std::string() : ": " + e.whyNot) : std::string()) + "\n";
  for (const standin::Launch& l : standin::launches())
    failureContext += "  launched: [" + l.program + "] tail [" + l.tail + "] from " + l.application + (l.verb.empty() ? "" : " by " + l.verb) + "\n";
  for (const auto& box : standin::shownBoxes()) failureContext += "  message: " + box.text + "\n";

  // The run always ends where it began.
  check(currentDrive() == initial.drive, "initial drive not restored");
  char directory[300];
  check(currentDirectory(initial.drive, directory, sizeof directory) &&
            initial.directories[initial.drive] == directory,
        "initial directory not restored");
  check(standin::openHandles() == 0, "a file was left open");

  // What the search finds starts, by the path found; the rest is told, in pass order,
  // after the last launch: FAIL.EXE is found and refused by the system.
  std::vector<const Expected*> starting;
  std::vector<std::string> failed;
  for (const Expected& e : expected) {
    if (e.opens) {
      if (e.whyNot.empty()) starting.push_back(&e);
      if (!e.whyNot.empty()) failed.push_back(shownInMessages(e.name) + ": " + e.whyNot);
      continue;
    }
    if (e.found == Found::Program) starting.push_back(&e);
    const std::string name = shownInMessages(e.name);
    if (e.found == Found::Nothing) failed.push_back(name + ": not found");
    if (e.found == Found::Folder) failed.push_back(name + ": a folder, not a program");
    if (e.found == Found::NotProgram) failed.push_back(name + ": not a program");
    if (e.found == Found::Program && upper(e.name) == kFailing) failed.push_back(name + ": access denied");
  }
  const auto& launches = standin::launches();
  check(launches.size() == starting.size(), "wrong number of launches");
  for (size_t i = 0; i < launches.size(); ++i) {
    const standin::Launch& l = launches[i];
    const Expected& e = *starting[i];
    check(l.verb == (e.opens ? "open" : ""), "opened what starts, or started what opens");
    if (e.opens) {
      check(l.tail.empty(), "something sent to what the system opens");
      check(l.showCommand == e.showCommand, "wrong show command of what opens");
      if (isUrl(e.name)) {
        check(l.application == e.name, "an address not handed on as written");
      } else {
        std::string name = upper(e.name), opened = upper(l.application);
        while (!name.empty() && separator(name.back())) name.pop_back();
        const size_t cut = name.find_last_of("\\/:");
        const std::string part = cut == std::string::npos ? name : name.substr(cut + 1);
        check(fileAttributes(l.application.c_str()) >= 0 && isDirectory(fileAttributes(l.application.c_str())) == e.folder,
              "opened something that is not there, or of another kind");
        // A folder's name may go ("C:\\X\\.." is C:\\); a file's last part is its own.
        check(e.folder || (opened.size() >= part.size() &&
                           opened.compare(opened.size() - part.size(), part.size(), part) == 0),
              "opened another file");
      }
      if (e.inInitialPlace)
        check(l.drive == initial.drive && l.directory == initial.directories[initial.drive],
              "opened outside the initial directory");
      continue;
    }
    // A batch file is named by the path it is started by: the interpreter looks the name up again.
    check(l.program == (e.program.empty() ? forInterpreter(l.application) : e.program), "wrong program or order");
    check(!l.application.empty() && fileAttributes(l.application.c_str()) >= 0 &&
              !isDirectory(fileAttributes(l.application.c_str())),
          "started by a path that is no program file");
    check(l.showCommand == e.showCommand, "wrong show command");
    check(units(l.tail) <= kMaxCommandLine, "a tail over the command line limit");
    check(l.tail == e.tailText, "wrong command tail");
    if (e.inInitialPlace)
      check(l.drive == initial.drive && l.directory == initial.directories[initial.drive],
            "launched outside the initial directory");
  }

  // The programs that did not start, named in order, as many as fit, then "and N more".
  const auto& boxes = standin::shownBoxes();
  check(boxes.size() == (refused || !failed.empty() ? 1u : 0u), "wrong number of message boxes");
  if (refused) {
    std::string text = model.message;
    text.replace(text.find("%s"), 2, "Item");
    check(boxes.back().text == text, "wrong refusal message");
  } else if (!failed.empty()) {
    const std::string& text = boxes.back().text;
    const std::string head = "Could not start:\n";
    check(text.size() <= 255 && text.compare(0, head.size(), head) == 0, "wrong failure message");
    check(boxes.back().launchesBefore == launches.size(), "failures told before the last launch");
    // A name may hold a line end itself, so the text is matched whole: the first k
    // failures, then "and N more" for the others (none when all fit).
    bool matches = false;
    for (size_t k = failed.size() + 1; k-- > 0 && !matches;) {
      std::string want = head;
      for (size_t i = 0; i < k; ++i) want += (i > 0 ? "\n" : "") + failed[i];
      if (k < failed.size()) want += (k > 0 ? "\n" : "") + ("and " + std::to_string(failed.size() - k) + " more");
      matches = text == want;
    }
    check(matches, "a failure cut, out of order or not told");
  }
  const auto& shows = standin::showCalls();
  const bool started = std::any_of(starting.begin(), starting.end(),
                                  [](const Expected* e) { return upper(e->program) != kFailing; });
  const bool minimizesSelf = !refused && !minimizedRun && s.minimizeSelf && started;
  check(shows.size() == (minimizesSelf ? 1u : 0u), "wrong minimizing of the launcher");
  if (minimizesSelf) check(shows[0].window == main && shows[0].showCommand == 7, "wrong minimize");
  check(standin::focus() == focused, "focus moved");
  check(!refused || standin::focusGiven().empty(), "a refused run handed the focus around");
  return 0;
}
