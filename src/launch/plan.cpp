#include "launch/plan.h"

#include <cstring>
#include <string>

#include "launch/path.h"
#include "menufile/program_list.h"
#include "platform/dos.h"
#include "platform/executable.h"
#include "resource.h"
#include "text/text.h"

namespace zarvo {

namespace {

// Why `name` cannot be sent whole in a command line of `capacity` characters, quotes
// not counted for a program; None when it can.
Refusal sendingProblem(const char* name, size_t capacity, bool quotesCount) {
  const bool quoted = needsQuotes(name);
  // A program is started by the file found, so a quote can never be part of its name: a
  // name holding one was meant to be read some other way.
  if (!quotesCount && std::strchr(name, '"') != nullptr) return Refusal::BadQuotes;
  // The system ends a quoted name at its next quote: such a name cannot be sent at all.
  if (quoted && std::strchr(name, '"') != nullptr) return Refusal::BadQuotes;
  if (!withinLimit(name, capacity - (quoted && quotesCount ? 2 : 0))) return Refusal::TooLong;
  return Refusal::None;
}

// Why `token` cannot be used as it stands, given whether a program waits for it.
Refusal tokenProblem(const char* token, bool taken) {
  if (!withinLimit(token, kMaxToken)) return Refusal::TooLong;
  if (namesProgram(token)) return sendingProblem(token, kMaxProgramToken, false);
  if (!taken) return Refusal::None;
  char text[kTokenSize];
  copyBounded(text, token);  // fits: checked above
  upperCaseAscii(text);
  dropTrailingBackslashes(text);
  // A directory becomes the working directory and passes no text; anything else is sent
  // as the command line, with its quotes when it needs them.
  const Refusal problem = sendingProblem(text, kMaxCommandLine, true);
  return problem == Refusal::None || isDirectoryAttributes(fileAttributes(text)) ? Refusal::None
                                                                                  : problem;
}

// How many passes `rest` can make: one a token, and one more. The passes are large records,
// so the plan makes room for them once instead of moving them as it grows.
size_t passesAtMost(const char* rest) {
  char copy[kRestSize];
  copyBounded(copy, rest);  // same size
  ProgramList tokens(copy);
  size_t count = 1;
  while (tokens.next() != nullptr) ++count;
  return count;
}

void refuse(LaunchPlan& plan, Refusal refusal, const char* token) {
  // A quote out of place says the list cannot be read at all, so it is what the user hears.
  if (plan.refused() && refusal != Refusal::BadQuotes) return;
  plan.refusal = refusal;
  shortenForDisplay(plan.refusedToken, token);
}

// The next token of `list` into `token`, expanded; false when the list has none left.
// A quote out of place, or a token over the token limit once expanded, refuses the plan.
bool takeToken(ProgramList& list, char (&token)[kTokenSize], LaunchPlan& plan) {
  const char* before = list.rest();
  const char* written = list.next();
  if (written == nullptr) {
    if (list.status() != ProgramList::Status::Ok) refuse(plan, Refusal::BadQuotes, before);
    return false;
  }
  if (!expandVariables(written, token) || !withinLimit(token, kMaxToken))
    refuse(plan, Refusal::TooLong, written);
  return true;
}

// The current directory of each drive as the run leaves it, worked out as the passes go:
// the initial drive is always back at the initial directory, another drive keeps what an
// argument last set there, and is otherwise as it was before the run.
class Drives {
 public:
  Drives(const InitialDirectory& initial, DriveDirectories& before) : initial_(&initial), before_(&before) {}

  int initialDrive() const { return initial_->drive != 0 ? initial_->drive : currentDrive(); }

  // The current directory of `drive` ("" when it has none).
  const char* directory(int drive) {
    if (drive == initial_->drive && initial_->directory[0] != '\0') return initial_->directory;
    if (!isDriveNumber(drive)) return "";
    return set_[drive - 1] ? moved_[drive - 1].c_str() : before_->of(drive);
  }

  void set(int drive, const char* directory) {
    if (!isDriveNumber(drive) || drive == initial_->drive) return;
    moved_[drive - 1] = directory;
    set_[drive - 1] = true;
  }

 private:
  const InitialDirectory* initial_;
  DriveDirectories* before_;
  std::string moved_[kDriveCount];
  bool set_[kDriveCount] = {};
};

// Whether `path` has a folder part that is not a drive's root: "NOTES\\TODO.TXT",
// "\\NOTES\\TODO.TXT", "D:NOTES\\TODO.TXT", but not "TODO.TXT" or "C:\\NOTES\\TODO.TXT".
bool hasRelativeFolder(const char* path) {
  if (isNetworkPath(path)) return false;
  const char* rest = driveOfPath(path) != 0 ? path + 2 : path;
  if (driveOfPath(path) != 0 && isPathSeparator(rest[0])) return false;
  return hasSeparator(rest);
}

// Where a pass whose argument is `argument` runs: its drive and full directory, as
// selecting the argument's drive and changing to its directory would leave them.
void placePass(LaunchPass& pass, Drives& drives) {
  const Classification& argument = pass.argument;
  const int start = drives.initialDrive();
  pass.moves = argument.exists;
  pass.drive = pass.moves && isDriveNumber(argument.drive) ? argument.drive : start;
  const char* base = drives.directory(pass.drive);
  // A file's folder part may name no folder ("X.TXT\\." is X.TXT): changing to it fails, and
  // the drive keeps its directory.
  if (!pass.moves || argument.directory[0] == '\0' ||
      !fullPathFrom(base, argument.directory, pass.directory) ||
      (argument.kind == TokenKind::File && !isDirectoryAttributes(fileAttributes(pass.directory))))
    copyBounded(pass.directory, base);  // same size
  if (isNetworkPath(pass.directory)) pass.drive = 0;
  if (pass.moves) drives.set(pass.drive, pass.directory);
}

// Whether the system starts `path` as a program, by its ending: .EXE, .COM, .PIF, or a
// batch file, which the command interpreter runs.
bool runsByEnding(const char* path) { return namesProgram(path) || isCommandFileName(path); }

// What the item's first token names, once the program search has answered for it from
// `initial` (the run's directory): a program by its ending (a batch file too) stays a
// program; an address, a found file with an ending of its own, a shortcut, or a folder or
// file of that name as it stands (taken from `initial`) is opened by the system. A name
// with a plain ending that is found nowhere is a document that does not exist; any other
// name found nowhere, or found as a folder elsewhere, stays a program, told as before.
void readFirstToken(LaunchPass& pass, const char* initial) {
  const char* name = pass.program;
  if (isUrl(name)) {
    pass.kind = PassKind::Address;
    pass.search = Search::Found;
    copyBounded(pass.application, name);  // a program name always fits a path
    return;
  }
  if (runsByEnding(name)) return;
  const bool hasEnding = endingOf(name) != nullptr;
  const PassKind file = namesShortcut(name) ? PassKind::Shortcut : PassKind::Document;
  if (pass.search == Search::Found) {
    // Without an ending, a program was found with ".exe" added. The system knows a file by
    // the path found: "readme.exe/." is README.EXE, which it starts as a program whatever
    // it holds, so it is started as one, and told as one when it is none.
    if (hasEnding && !runsByEnding(pass.application))
      pass.kind = namesShortcut(pass.application) ? PassKind::Shortcut : PassKind::Document;
    return;
  }
  char full[kPathSize];
  const int32_t attributes = fullPathOf(name, initial, full) ? fileAttributes(full) : -1;
  if (attributes >= 0) {
    const bool folder = isDirectoryAttributes(attributes);
    // A program by the path it is, not found, stays one; so does a file named with a
    // separator after it ("x.txt/"), which names a folder to the system, and none is there.
    const size_t length = textLength(name);
    if (!folder && (runsByEnding(full) || (length > 0 && isPathSeparator(name[length - 1])))) return;
    pass.kind = folder ? PassKind::Folder : namesShortcut(full) ? PassKind::Shortcut : PassKind::Document;
    pass.search = Search::Found;
    copyBounded(pass.application, full);  // same size
    return;
  }
  // Found nowhere: a document that is not there when its ending reads as one (letters and
  // digits), so that a mistyped name with dots in it stays a program not found.
  const char* ending = endingOf(name);
  bool plainEnding = ending != nullptr && ending[1] != '\0';
  for (const char* p = ending != nullptr ? ending + 1 : ""; *p != '\0'; ++p)
    if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')))
      plainEnding = false;
  if (plainEnding && pass.search == Search::NotFound) {
    pass.kind = file;
    pass.search = Search::NotFound;
    pass.application[0] = '\0';
  }
}

}  // namespace

const char* DriveDirectories::of(int drive) {
  if (!isDriveNumber(drive)) return "";
  if (!asked_[drive - 1]) {
    char buffer[kPathSize];
    known_[drive - 1] = currentDirectory(drive, buffer, sizeof buffer) ? buffer : "";
    asked_[drive - 1] = true;
  }
  return known_[drive - 1].c_str();
}

uint16_t refusalMessage(Refusal refusal) {
  switch (refusal) {
    case Refusal::None:
      return 0;
    case Refusal::TooLong:
      return IDS_TOO_LONG;
    case Refusal::BadQuotes:
      return IDS_BAD_QUOTES;
    case Refusal::BatchText:
      return IDS_BATCH_TEXT;
  }
  return 0;
}

uint16_t showCommandOf(const Settings& settings, int16_t mode, int16_t index) {
  if (mode == kShowMinimized) mode = kShowMinimizedNoActivate;
  return index > 0 && settings.minimizeSecondary != 0 ? kShowMinimizedNoActivate
                                                      : static_cast<uint16_t>(mode);
}

LaunchPlan planLaunch(const Settings& settings, int16_t mode, const InitialDirectory& initial,
                      const char* program, const char* rest, DriveDirectories* known) {
  LaunchPlan plan;
  plan.passes.reserve(passesAtMost(rest));
  char copy[kRestSize];
  copyBounded(copy, rest);  // same size
  ProgramList tokens(copy);
  char token[kTokenSize];
  bool more = takeToken(tokens, token, plan);
  char waiting[kProgramSize];  // the program the next token goes to
  if (!copyWhole(waiting, program)) refuse(plan, Refusal::TooLong, program);
  if (Refusal problem = sendingProblem(waiting, kMaxProgramToken, false); problem != Refusal::None)
    refuse(plan, problem, waiting);
  bool taken = textLength(program) > 0;  // a program waits, even one too long to run
  for (;;) {
    LaunchPass& pass = plan.passes.emplace_back();
    copyBounded(pass.program, waiting);  // same size
    if (more) {
      if (Refusal problem = tokenProblem(token, taken); problem != Refusal::None)
        refuse(plan, problem, token);
      if (!copyWhole(pass.token, token)) refuse(plan, Refusal::TooLong, token);
    }
    // A program token becomes the next pass's program, as classification writes it (one
    // over the program limit was refused above).
    waiting[0] = '\0';
    taken = more && namesProgram(token);
    if (taken) {
      upperCaseAscii(token);
      if (!copyWhole(waiting, token)) refuse(plan, Refusal::TooLong, token);
    }
    more = takeToken(tokens, token, plan);
    if (!more && !taken) break;
  }
  if (plan.refused()) return plan;

  DriveDirectories own;
  Drives drives(initial, known != nullptr ? *known : own);
  for (size_t i = 0; i < plan.passes.size(); ++i) {
    LaunchPass& pass = plan.passes[i];
    // A name on another drive is taken from that drive's directory as the run leaves it.
    const int named = driveOfPath(pass.token);
    const char* from = drives.directory(named != 0 ? named : drives.initialDrive());
    pass.argument = classify(pass.token, from);
    // A file named by a relative path with a folder in it is sent as its full path: from
    // the folder the run moves to, the relative name would name some other file.
    if (pass.argument.kind == TokenKind::File && hasRelativeFolder(pass.argument.text)) {
      char full[kTokenSize];
      if (fullPathFrom(from, pass.argument.text, full))
        copyBounded(pass.argument.text, full);  // same size
      else if (pass.starts())  // an argument no program takes is sent nowhere
        refuse(plan, Refusal::TooLong, pass.token);
    }
    const Drives before = drives;
    placePass(pass, drives);
    if (!pass.starts()) continue;
    // A program named on another drive ("D:TOOL.EXE") is taken from that drive's directory as
    // the run leaves it when the program starts, as an argument is.
    char start[kPathSize];
    copyBounded(start, drives.directory(drives.initialDrive()));  // same size
    const int programDrive = driveOfPath(pass.program);
    const char* programFrom = programDrive != 0 ? drives.directory(programDrive) : start;
    pass.search = findProgram(pass.program, programFrom, pass.directory, pass.application, sizeof pass.application);
    if (i == 0) readFirstToken(pass, programFrom);
    // A batch file is a program by its ending: never opened by the system.
    pass.reader = !pass.opens() && isCommandFileName(pass.program) ? CommandReader::Interpreter
                                                                   : CommandReader::Program;
    const bool interpreter = pass.reader == CommandReader::Interpreter;
    if (pass.opens()) {
      // What the system opens takes a folder after it as its working directory, and
      // nothing else: any other token is neither sent nor moved to.
      if (pass.argument.kind != TokenKind::Directory) {
        pass.ignoresArgument = pass.token[0] != '\0' && pass.argument.kind != TokenKind::Program;
        drives = before;
        pass.moves = false;
        pass.drive = drives.initialDrive();
        copyBounded(pass.directory, start);  // same size
        if (isNetworkPath(pass.directory)) pass.drive = 0;
      }
    } else {
      const bool sendsArgument = pass.argument.kind != TokenKind::Program;
      if (interpreter) {
        // What the interpreter would expand or end is refused before anything starts.
        if (interpreterExpands(pass.program) || interpreterExpands(pass.name()))
          refuse(plan, Refusal::BatchText, pass.program);
        else if (sendsArgument && interpreterExpands(pass.argument.text))
          refuse(plan, Refusal::BatchText, pass.token);
      }
      // The plan made sure that an argument fits; a program is never given a cut one.
      if (sendsArgument && !buildArgumentTail(pass.tail, pass.argument.text, pass.reader))
        refuse(plan, Refusal::TooLong, pass.token);
    }
    pass.showCommand = showCommandOf(settings, mode, static_cast<int16_t>(i));
  }
  return plan;
}

}  // namespace zarvo
