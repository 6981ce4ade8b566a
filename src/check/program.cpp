/*
 * Turns the command's arguments into one check of one menu file, and the result into text and an
 * exit code. Nothing is printed here: runChecker appends to the two strings it is given and
 * returns, at the first thing that stops the check, with the reason in `err`. The path is parse,
 * then finding the menu file, then the settings, the starting folder, checkMenuFile filling a
 * Report, and last the printing of that Report. The file is looked for before --from moves the
 * current directory, so a relative FILE counts from the folder the checker was started in.
 */
#include "check/program.h"

#include "check/checker.h"
#include "launch/sequence.h"
#include "menufile/location.h"
#include "menufile/reader.h"
#include "path/path.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "text/text.h"
#include "version.h"

namespace zarvo::check {

namespace {

// Goes to `out` when help is asked for and to `err` after a wrong argument. The exit codes it
// lists repeat the kExit constants of program.h and have to change with them.
constexpr const char* kUsage =
    "usage: zarvocheck [--explain] [--from DIR] [--name NAME] [FILE] | --version\n"
    "  Checks the menu file FILE, or without FILE the one zarvo.exe would use (WIN.INI,\n"
    "  section [Zarvo], key \"Config File\", found as zarvo.exe finds it), and prints one\n"
    "  finding a line, FILE:LINE: problem: ... or FILE:LINE: note: ..., then a summary.\n"
    "  --explain   also print what every item of every menu that can be shown would start:\n"
    "              each program, its command line, working directory and show state under\n"
    "              the current settings. Nothing is started.\n"
    "  --from DIR  the folder the items start from, as if zarvo.exe had been started there;\n"
    "              without it, the folder zarvocheck is started in, as zarvo.exe starts\n"
    "              items from the folder it was started in.\n"
    "  --name NAME name the file NAME in what is printed.\n"
    "  --version   print the version, the one zarvo.exe's About box shows.\n"
    "  Exit code: 0 no problem (notes allowed), 1 problems, 2 the file cannot be read.\n";

// What parse() read. The two `has` flags tell an option or file that was given from one that was
// not, whatever its text; an empty FILE argument still sets hasFile. A non-empty `error` ends the
// parse.
struct Arguments {
  bool explain = false;
  bool help = false;
  bool version = false;
  std::string name;  // how the output names the file; "" for the default
  std::string from;  // the folder items start from; "" for where the checker was started
  bool hasFrom = false;
  std::string file;  // "" for the configured menu file
  bool hasFile = false;
  std::string error;
};

// Reads from left to right and stops at the first error, so later arguments are not looked at. An
// option that takes a value moves `i` past it, whatever it looks like: `--name --explain` names
// the file "--explain" and explains nothing. When --name or --from is repeated, the last one
// counts.
Arguments parse(const std::vector<std::string>& arguments) {
  Arguments a;
  for (size_t i = 0; i < arguments.size() && a.error.empty(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--explain") {
      a.explain = true;
    } else if (argument == "-h" || argument == "--help" || argument == "/?") {
      a.help = true;
    } else if (argument == "--version") {
      a.version = true;
    } else if (argument == "--name") {
      // An empty name is accepted, and later counts as none given: the file's own name is printed.
      if (i + 1 < arguments.size())
        a.name = arguments[++i];
      else
        a.error = "--name needs the name to give the file";
    } else if (argument == "--from") {
      if (i + 1 < arguments.size() && !arguments[i + 1].empty()) {
        a.from = arguments[++i];
        a.hasFrom = true;
      } else {
        a.error = "--from needs the folder the items start from";
      }
    } else if (argument.size() > 1 && argument[0] == '-' && argument != "-") {
      // A lone "-" does not come here but is taken as a file name. A file whose name begins with
      // '-' can be given as .\-name.
      a.error = "unknown option " + argument;
    } else if (a.hasFile) {
      a.error = "one menu file at a time, not also " + argument;
    } else {
      a.file = argument;
      a.hasFile = true;
    }
  }
  return a;
}

// The drive and directory items start from: zarvo.exe's rule is the folder it was started
// in, so by default the checker's own; enter() assumes another, and the destructor puts
// back the drive and both directories it touched.
class StartingFolder {
 public:
  // `initial` is copied from started_, which works because started_ is declared before it: members
  // are initialised in the order of their declaration.
  StartingFolder() : started_(saveInitialDirectory()), initial(started_) {}
  StartingFolder(const StartingFolder&) = delete;
  StartingFolder& operator=(const StartingFolder&) = delete;
  // Does nothing unless enter() got as far as moving. The entered drive's own directory goes back
  // first, and the folder the checker started in comes last, so that it is the current one at the
  // end.
  ~StartingFolder() {
    if (entered_) {
      changeDirectory(enteredDriveWas_);
      restoreInitialDirectory(started_);
    }
  }

  // False when `folder` is no directory or cannot be entered. Started in C:\work with D:\games
  // named, it remembers the directory D: had, selects D:, changes to D:\games and takes that as
  // `initial`.
  bool enter(const std::string& folder) {
    if (!isDirectoryAttributes(fileAttributes(folder.c_str()))) return false;
    const int named = driveOfPath(folder.c_str());
    // A folder named without a drive is on the current one.
    const int drive = named != 0 ? named : currentDrive();
    if (!currentDirectory(drive, enteredDriveWas_, sizeof enteredDriveWas_)) return false;
    // Set before the drive is changed, so that a failure in the steps below is undone by the
    // destructor too.
    entered_ = true;
    selectDrive(drive);
    if (changeDirectory(folder.c_str()) != 0) return false;
    initial = saveInitialDirectory();
    return initial.directory[0] != '\0';
  }

 private:
  const InitialDirectory started_;
  bool entered_ = false;
  char enteredDriveWas_[kInitialDirectorySize] = {};

 public:
  // The folder to plan starts from: the checker's own until enter() succeeds.
  InitialDirectory initial;
};

// 1 gives "1 problem"; 0 and 2 give "0 problems" and "2 problems".
std::string plural(int count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Tells one start of an item; `first` is false for the later ones, which read "then starts" or
// "then opens".
std::string explainStart(const Start& start, bool first) {
  // Only tellOpen fills `opens`, and it has put the file names in it through printable() already,
  // so it is added as it stands.
  if (!start.opens.empty()) {
    return (first ? "opens " : "then opens ") + start.opens + ", in " + printable(start.directory) + ", " +
           showName(start.showCommand) + " (show command " + std::to_string(start.showCommand) + ")";
  }
  std::string text = first ? "starts " : "then starts ";
  text += printable(start.program);
  if (start.found)
    text += " (" + printable(start.foundPath) +
            (start.commandFile ? ", a batch file the command interpreter runs)" : ")");
  else
    text += " (" + (start.foundPath.empty() ? "" : printable(start.foundPath) + ": ") +
            printable(start.notStarted) + ": it will not start)";
  text += ", command line \"" + printable(start.commandLine) + "\"";
  text += ", in " + printable(start.directory);
  text += ", " + showName(start.showCommand) + " (show command " + std::to_string(start.showCommand) + ")";
  return text;
}

void explain(const Report& report, const std::string& name, const Settings& settings,
             const InitialDirectory& initial, bool chosen, std::string& out) {
  const std::string prefix = name + ":";
  out += prefix + "1: explain: settings StartApps " + std::to_string(settings.configuredMode) +
         ", Minimize Secondary " + std::to_string(settings.minimizeSecondary) +
         "; items start from " + printable(initial.directory) +
         (chosen ? " (given by --from)"
                 : " (where zarvocheck was started: zarvo.exe starts items from the folder it "
                   "was started in; --from DIR assumes another)") +
         "\n";
  for (const Block& block : report.blocks) {
    for (const Item& item : block.items) {
      const std::string head = prefix + std::to_string(item.line) + ": explain: " +
                               printable(block.name) + " \"" + printable(item.text) + "\": ";
      if (!item.opens.empty()) {
        out += head + "opens " + printable(item.opens) + "\n";
      } else if (!item.starts.empty()) {
        // An item that runs several programs gets a line for each, in the order they start.
        for (size_t i = 0; i < item.starts.size(); ++i)
          out += head + explainStart(item.starts[i], i == 0) + "\n";
      } else {
        // Refused items and those without a value have no starts; their outcome says why.
        out += head + printable(item.outcome.empty() ? "starts nothing" : item.outcome) + "\n";
      }
    }
  }
}

}  // namespace

int runChecker(const std::vector<std::string>& arguments, std::string& out, std::string& err) {
  const Arguments a = parse(arguments);
  // Asked before the error, so `--help --bogus` prints the usage and returns 0, while `--bogus
  // --help` is an error: parse stopped before it saw --help. The version below is given only when
  // no argument was wrong.
  if (a.help) {
    out += kUsage;
    return kExitClean;
  }
  if (a.version && a.error.empty()) {
    out += "zarvocheck " ZARVO_VERSION_TEXT "\n";  // what the About box of zarvo.exe shows
    return kExitClean;
  }
  if (!a.error.empty()) {
    err += "zarvocheck: " + a.error + "\n" + kUsage;
    return kExitUnreadable;
  }

  MenuFile menu;
  if (a.hasFile) {
    // The file named, in the current folder when the name has no folder of its own: the
    // system's search for a bare name could find one elsewhere.
    const bool bare = nameOffset(a.file.c_str()) == 0;
    // MENU.TXT becomes .\MENU.TXT, while a name with a folder stays as given. The limit below is
    // tested with these two characters included.
    const std::string file = (bare ? ".\\" : "") + a.file;
    if (!withinLimit(file.c_str(), kMaxConfiguredName) || !copyWhole(menu.configuredName, file.c_str())) {
      err += "zarvocheck: cannot read " + printable(a.file) + ": its path is over " +
             std::to_string(kMaxConfiguredName) + " characters, more than Zarvo takes.\n";
      return kExitUnreadable;
    }
  } else if (!readConfiguredName(menu)) {
    err += "zarvocheck: cannot read the menu file: its name in WIN.INI (\"Config File\") is over " +
           std::to_string(kMaxConfiguredName) + " characters, and Zarvo refuses it: " +
           printable(menu.record.path) + "\n";
    return kExitUnreadable;
  }
  // Has to come before folder.enter(), which changes what a relative name means.
  const bool found = findMenuFile(menu);
  // The name at the head of each printed line: that of --name, else FILE as it was typed, without
  // the added ".\", else the configured path.
  const std::string name = printable(!a.name.empty() ? a.name : a.hasFile ? a.file : menu.record.path);
  if (!found) {
    // Attributes of 0 or more mean that something has this name, so it is there but is no file
    // that can be read.
    if (fileAttributes(menu.configuredName) >= 0) {
      err += "zarvocheck: cannot read " + name + ": it is a folder or cannot be opened.\n";
    } else {
      err += "zarvocheck: cannot read " + name + ": there is no such file";
      err += a.hasFile ? std::string(".\n")
                       : " (the menu file zarvo.exe would use; it would offer to create it).\n";
    }
    return kExitUnreadable;
  }

  const Settings settings = readSettings();
  // Lives to the end of the function: the check and the explanation both use its folder, and each
  // return below puts the old one back.
  StartingFolder folder;
  if (a.hasFrom && !folder.enter(a.from)) {
    err += "zarvocheck: --from " + printable(a.from) + ": there is no such folder.\n";
    return kExitUnreadable;
  }
  Report report;
  // Any outcome but Checked ends here with exit code 2, before a finding or a summary is printed.
  switch (checkMenuFile(menu, settings, folder.initial, report)) {
    case Outcome::Checked:
      break;
    case Outcome::CannotOpen:
      err += "zarvocheck: cannot read " + name + ": it cannot be opened for reading.\n";
      return kExitUnreadable;
    case Outcome::ReadError:
      err += "zarvocheck: cannot read " + name + ": reading it failed.\n";
      return kExitUnreadable;
    case Outcome::TooLarge:
      err += "zarvocheck: cannot read " + name + ": it is larger than " +
             std::to_string(kMaxCheckedBytes / (1024 * 1024)) + " MiB.\n";
      return kExitUnreadable;
  }

  if (a.explain) explain(report, name, settings, folder.initial, a.hasFrom, out);
  for (const Finding& finding : report.findings) {
    out += name + ":" + std::to_string(finding.line) + ": " +
           (finding.severity == Severity::Problem ? "problem: " : "note: ") + printable(finding.text) + "\n";
  }
  // Problems alone decide the exit code: 3 notes and no problem print "0 problems, 3 notes" and
  // return 0.
  const int problems = report.count(Severity::Problem);
  out += plural(problems, "problem") + ", " + plural(report.count(Severity::Note), "note") + "\n";
  return problems > 0 ? kExitProblems : kExitClean;
}

}  // namespace zarvo::check
