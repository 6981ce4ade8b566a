// What a run of an item will do, worked out before anything of it happens: for each pass,
// the program it starts (by the full path the search finds), its command line, the working
// directory and the show command; or why the item is refused. The launch runs this plan,
// and the checker prints it: there is one copy of the rules.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "launch/classify.h"
#include "launch/launch.h"
#include "launch/search.h"
#include "menufile/limits.h"
#include "menufile/reader.h"
#include "settings/settings.h"

namespace zarvo {

// The drive and directory every pass of a launch run returns to.
// The documented record holds 129 characters; a longer current directory (possible on
// today's systems) is kept whole, since a cut one would restore some other directory.
constexpr int kInitialDirectorySize = kPathSize;

struct InitialDirectory {
  int drive = 0;  // A = 1; 0 in a network folder (`directory` names it), or none recorded
  char directory[kInitialDirectorySize] = {};
};

// Why an item is refused before any step of its run.
enum class Refusal : uint8_t {
  None,
  // A token over 259 units once expanded, a program over 259, or an argument taken as a
  // command line over 261 (its quotes counted): a cut name runs some other program or
  // opens some other file.
  TooLong,
  // A quote not closed, or out of place: the list is never guessed at.
  BadQuotes,
  // A batch file's name or argument holds a %, a ! or a '"': the command interpreter
  // would expand or end it, and no quoting keeps it whole.
  BatchText,
};

// The message that tells `refusal` (IDS_TOO_LONG, IDS_BAD_QUOTES, IDS_BATCH_TEXT); 0 for None.
uint16_t refusalMessage(Refusal refusal);

// What a pass's program is, and so how it starts. Only the item's first token can be other
// than a program: a later one is a program by its ending.
enum class PassKind : uint8_t {
  Program,   // started by startProgram (a batch file too): a name ending in .EXE, .COM or
             // .PIF, one found with .exe added, or any name that is neither of these below
  Document,  // a file with an ending of its own that names no program: opened by the program
             // set for its kind
  Shortcut,  // a file ending in .LNK: opened as the system opens it
  Folder,    // an existing folder: opened in a folder window
  Address,   // "scheme://...": handed to the program set for its scheme, as written
};

// One pass of a launch run: the token it classifies, and the program that waited for it
// (none for an argument that no program takes, or for the first pass of an empty value).
struct LaunchPass {
  // A pass is a large record, made once a token: its texts start empty, and nothing past
  // the end of a text is ever read, so the rest of each buffer is left as it is.
  LaunchPass() { program[0] = token[0] = directory[0] = application[0] = '\0'; }

  char program[kProgramSize];  // as the list names it: expanded, without quotes
  char token[kTokenSize];      // expanded, without quotes
  Classification argument;     // what the token is, and what it is sent as

  // Where the pass runs: an existing argument moves it to its drive and directory;
  // otherwise it runs in the initial directory.
  bool moves = false;
  int drive = 0;              // A = 1; 0 for a network folder
  char directory[kPathSize];  // full

  // What starts, when `program` is not "".
  PassKind kind = PassKind::Program;
  // What the search found from `directory`. For a document, shortcut or folder: Found
  // when it exists, NotFound when not; always Found for an address.
  Search search = Search::NotFound;
  // The full path found: what is started or opened (an address as written).
  char application[kPathSize];
  // Who reads the command line: a batch file's is read by the command interpreter, which
  // looks for the program named in it once more, from the working directory; so it is
  // given the full path found as the name. What the system opens has no command line.
  CommandReader reader = CommandReader::Program;
  CommandTail tail;  // the argument's text as sent after the name, quoted as `reader` needs it
  uint16_t showCommand = 0;

  // A token after a document, shortcut, folder or address that is no folder: it is
  // neither sent nor moved to, and no program takes it.
  bool ignoresArgument = false;

  bool starts() const { return program[0] != '\0'; }
  // What the command line begins with, before quoting.
  const char* name() const {
    return reader == CommandReader::Interpreter && search == Search::Found ? application : program;
  }
  // Whether the system opens `application` (shellOpen) rather than it being started.
  bool opens() const { return starts() && kind != PassKind::Program; }
};

struct LaunchPlan {
  std::vector<LaunchPass> passes;
  Refusal refusal = Refusal::None;
  // The token that was refused, as written (shortened when it is long), or for a quote
  // out of place the text from where the list could not be read on.
  char refusedToken[kTokenSize] = {};
  bool refused() const { return refusal != Refusal::None; }
};

// The show command pass `index` of a run in `mode` gives its program.
uint16_t showCommandOf(const Settings& settings, int16_t mode, int16_t index);

// The current directory of each drive as the system has it before a run, asked once a
// drive (asking a drive is slow on some systems: milliseconds under Wine's Unix drive). A
// plan asks it only for drives its arguments name; a caller that plans many runs while
// nothing moves (the checker) keeps one for all of them.
class DriveDirectories {
 public:
  // The current directory of `drive` ("" for no such drive).
  const char* of(int drive);

 private:
  std::string known_[kDriveCount];
  bool asked_[kDriveCount] = {};
};

// Plans the run of an item whose value is `program` and `rest` (from findEntry), in
// `mode` (1, 2, 3 or 7) under `settings`, from `initial`. The tokens of `rest` are split,
// unquoted and expanded as menufile/program_list.h says, then classified; programs and
// arguments pair as the launch pairs them (a program takes the token after it when that
// is no program). Nothing is changed: the system is asked only for attributes, folders
// and current directories; those of other drives come from `drives` when it is given
// (else from a record of the plan's own).
LaunchPlan planLaunch(const Settings& settings, int16_t mode, const InitialDirectory& initial,
                      const char* program, const char* rest, DriveDirectories* drives = nullptr);

}  // namespace zarvo
