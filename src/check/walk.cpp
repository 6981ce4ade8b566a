/*
 * Works out, for each item of the blocks a user can reach, what opening it would do, and records
 * that with its findings in the Report. walkBlocks makes one Walker, and control goes down from
 * checkBlocks through checkBlock, checkItem and checkValue to checkSubmenu for a menu or
 * planStarts for programs, where tellStart and tellOpen describe each start. A step that settles
 * an item's fate returns, so the later ones do not speak of it. Blocks enter the report before any
 * item is checked, and items in file order, because later items copy the results of earlier ones.
 * The Walk collects which blocks are asked for and which item leads where.
 */
#include "check/walk.h"

#include <utility>

#include "check/headers.h"
#include "check/wording.h"
#include "launch/launch.h"
#include "launch/plan.h"
#include "menufile/limits.h"
#include "messages.h"
#include "platform/executable.h"
#include "platform/shell.h"
#include "resource.h"
#include "text/hidden.h"
#include "text/text.h"

namespace zarvo::check {

namespace {

// How a text with hidden characters reads, and what it holds, for a finding.
std::string hiddenParts(const std::string& text) {
  // When hidden characters are all there is, nothing is left to show, and the finding says it
  // reads "as nothing".
  const std::string onScreen = withoutHidden(text);
  return says({inQuotes(text), " holds characters that do not show (written here as \\u{...}); on a "
               "screen it reads ", onScreen.empty() ? std::string("as nothing") : says({"as \"", onScreen, "\""})});
}

// False for an empty line, and for one that holds a tab.
bool onlySpaces(const std::string& text) {
  return !text.empty() && text.find_first_not_of(' ') == std::string::npos;
}

// `token` expanded, however long ("" and false when not even this holds it).
bool expandedWhole(const std::string& token, std::string& expanded) {
  // Wide enough to tell the real length of most names that are over the limit; it holds 4095
  // characters and the NUL.
  char buffer[4096];
  const bool whole = expandVariables(token.c_str(), buffer);
  expanded = whole ? buffer : "";
  return whole;
}

// Serves one check of one file. It keeps references to the file, settings, folder, report and
// walk, which must outlive it. Its caches are never emptied, so they are right only while the
// settings, the current directories and the files on disk stay as they are.
class Walker {
 public:
  Walker(const IndexedFile& file, const Settings& settings, const InitialDirectory& initial,
         Report& report, Walk& walk)
      : file_(file), settings_(settings), initial_(initial), report_(report), walk_(walk) {}

  void checkBlocks();

 private:
  void add(long line, Severity severity, Kind kind, std::string text) {
    addFinding(report_, line, severity, kind, std::move(text));
  }

  void checkBlock(size_t index);
  void checkItem(size_t block, const WalkItem& walked, Item& item);
  void checkValue(size_t block, const WalkItem& walked, Item& item);
  void checkSubmenu(size_t block, const WalkItem& walked, Item& item);
  void planStarts(Item& item, size_t valueIndex);
  const LaunchPlan& planOf(const Item& item);
  void tellStart(const Item& item, Start& start, const LaunchPass& pass);
  void tellOpen(const Item& item, Start& start, const LaunchPass& pass);

  const IndexedFile& file_;
  const Settings& settings_;
  const InitialDirectory& initial_;
  Report& report_;
  Walk& walk_;
  MenuWalk menu_;  // the blocks opening items can show, as the navigation reaches them
  // What each file found is, asked once: the file system is taken as it stands while the
  // file is checked.
  std::unordered_map<std::string, Startable> startable_;
  // Other drives' directories, asked once for the whole check: nothing moves meanwhile.
  DriveDirectories drives_;
  // What each value plans, planned once: an item's plan depends on its value alone while the
  // file is checked. Plans are large, so only so many passes are kept; past that, a value
  // is planned each time it comes.
  static constexpr size_t kKeptPasses = 1024;
  // Keyed by the program, a NUL and the rest of the value, as planOf() joins them.
  std::unordered_map<std::string, LaunchPlan> plans_;
  // The passes held by all of plans_ together; never more than kKeptPasses.
  size_t keptPasses_ = 0;
  // The last plan that was not kept. The next such plan overwrites it.
  LaunchPlan unkept_;
};

// The reference returned is good until the next call: a kept plan stays where it is, but one in
// unkept_ may be replaced. planStarts therefore asks once for an item and is done with the plan
// before the next item comes.
const LaunchPlan& Walker::planOf(const Item& item) {
  // Without a separator, "AB" with "C" and "A" with "BC" would share one key, and the second would
  // be given the first one's plan.
  std::string value = item.program;
  value += '\0';  // no program holds one: the key is never ambiguous
  value += item.rest;
  if (auto known = plans_.find(value); known != plans_.end()) return known->second;
  LaunchPlan plan = planLaunch(settings_, settings_.configuredMode, initial_, item.program.c_str(),
                               item.rest.c_str(), &drives_);
  // With 1020 passes kept, a plan of 5 would make 1025 and is not kept; one of 4 that comes later
  // makes 1024 and still is.
  if (keptPasses_ + plan.passes.size() > kKeptPasses) {
    unkept_ = std::move(plan);
    return unkept_;
  }
  keptPasses_ += plan.passes.size();
  return plans_.emplace(std::move(value), std::move(plan)).first->second;
}

// Puts every reachable block into the report first and checks their items after.
void Walker::checkBlocks() {
  const std::string top = kTopBlock;
  menu_ = walkMenu(file_);
  if (menu_.blocks.empty()) {
    const std::string hint = headerHint(file_, top);
    add(1, Severity::Problem, Kind::NoTopBlock,
        says({"the file has no ", top, " block", inParentheses(hint), "; Zarvo shows ", message(MSG_NOT_FOUND, top),
              " and an empty list"}));
    return;
  }
  walk_.blockOf = std::move(menu_.blockOf);  // the walk has no more use for it
  // report_.blocks gets the same order as menu_.blocks, so one index serves both, and also the
  // block numbers in the walk's submenus and edges. With all of them in place, no reference into
  // report_.blocks is moved while items are checked.
  for (const WalkBlock& walked : menu_.blocks) {
    Block block;
    block.name = walked.name;
    block.level = walked.level;
    block.line = file_.lines[walked.header].number;
    report_.blocks.push_back(std::move(block));
  }
  for (size_t i = 0; i < menu_.blocks.size(); ++i) checkBlock(i);
}

// Tells what is wrong with the block as a whole, then checks its items in order.
void Walker::checkBlock(size_t index) {
  const WalkBlock& walked = menu_.blocks[index];
  // `unlisted` is the reader line of the first item past the limit. One finding stands for it and
  // all that follow.
  if (walked.unlisted != kNoIndex) {
    add(file_.lines[walked.unlisted].number, Severity::Problem, Kind::TooManyItems,
        says({"the block ", shown(walked.name), " has more than ", number(kMaxListedItems),
              " items; Zarvo lists the first ", number(kMaxListedItems), ", so the items from line ",
              number(file_.lines[walked.unlisted].number), " on are never shown"}));
  }
  // Told at the header, the only line the block has to point to.
  if (walked.items.empty()) {
    add(file_.lines[walked.header].number, Severity::Problem, Kind::EmptyBlock,
        says({"the block ", shown(walked.name), " has no items; opening it shows an empty list"}));
  }
  report_.blocks[index].items.reserve(walked.items.size());
  for (const WalkItem& walkedItem : walked.items) {
    Item item;
    item.line = file_.lines[walkedItem.line].number;
    item.text = file_.lines[walkedItem.line].item();
    // The item is filled while it still stands outside the report and is added after. A duplicate
    // can so look up the earlier item by its index while it is being replaced itself.
    checkItem(index, walkedItem, item);
    report_.blocks[index].items.push_back(std::move(item));
  }
}

// Looks at the item's text and at which line the lookup finds for it; the value of that line is
// left to checkValue. A text that is too long and a repeat of an earlier item end here.
void Walker::checkItem(size_t block, const WalkItem& walked, Item& item) {
  const std::string& blockName = report_.blocks[block].name;  // no block is added meanwhile
  const ReaderLine& line = file_.lines[walked.line];
  // Comes first, so that items which are too long or repeated are told of as well.
  if (holdsHidden(item.text.c_str())) {
    add(item.line, Severity::Note, Kind::HiddenText,
        says({"the item text ", hiddenParts(item.text),
              "; Zarvo lists it as written, so it may look like another item or read otherwise"}));
  }
  // Does not return: such an item goes through the lookup like others. checkValue then leaves out
  // its own note on a missing value, which would say the same again.
  if (onlySpaces(line.text)) {
    add(item.line, Severity::Note, Kind::SpacesItem,
        "a line of spaces only is an item whose text is spaces (only an empty line ends a "
        "block); it is listed, and opening it starts nothing");
  }
  // Opening an item holds its text in 40 characters; a longer one is never looked up.
  if (walked.opening == Opening::TextTooLong) {
    // The length is counted in characters, not bytes, and the message quotes the text cut at the
    // limit without splitting a character.
    item.outcome = "cannot be opened: its text is over " + number(kMaxSelectionText) + " characters";
    add(item.line, Severity::Problem, Kind::LongItemText,
        says({"the item text ", quotedStart(item.text), " is ",
              number(static_cast<long>(utf8::charCount(item.text.c_str()))), " characters, over ",
              number(kMaxSelectionText), "; opening it says ",
              message(MSG_NOT_FOUND, item.text.substr(0, utf8::charsPrefix(item.text.c_str(), kMaxSelectionText))),
              " and runs nothing"}));
    return;
  }

  // The lookup runs from the header: the first line after it with this item text is the one.
  const long found = file_.lines[walked.valueLine].number;
  item.valueLine = found;
  if (walked.sameAs != kNoIndex) {
    add(item.line, Severity::Problem, Kind::DuplicateItem,
        says({"the item text ", inQuotes(item.text), " is already on line ", number(found), " of ",
              shown(blockName), "; opening either runs line ", number(found)}));
    // What opening it does is the first one's, whole; where it stands is its own.
    Item same = report_.blocks[block].items[walked.sameAs];
    same.line = item.line;
    same.text = item.text;
    same.valueLine = item.valueLine;
    item = std::move(same);
    return;
  }
  // There is no earlier item to copy from, so the value on the line found is checked below as this
  // item's own; its findings carry the item's line.
  if (walked.valueLine != walked.line) {
    add(item.line, Severity::Problem, Kind::DuplicateItem,
        says({"opening ", inQuotes(item.text), " runs line ", number(found), " instead, the first line after ",
              shown(blockName), " with that text"}));
  }
  checkValue(block, walked, item);
}

// Sorts the value: refused by the lookup, a submenu, empty, or programs to start. The order
// matters, as program and rest are taken over only after both refusals are ruled out.
void Walker::checkValue(size_t block, const WalkItem& walked, Item& item) {
  const ReaderLine& valueLine = file_.lines[walked.valueLine];
  if (walked.opening == Opening::BadQuotes) {
    item.outcome = "starts nothing: a quote in its value is out of place";
    add(item.line, Severity::Problem, Kind::BadQuotes,
        says({quoteProblem(writtenList(valueLine).status), "; opening it says ",
              message(MSG_BAD_QUOTES, item.text), " and runs nothing"}));
    return;
  }
  if (walked.opening == Opening::ProgramTooLong) {
    item.outcome = "starts nothing: its program name is over " + number(kMaxProgramToken) + " characters";
    // The lookup gave no usable program name, so the value is split again as written, to quote its
    // beginning. The list can be empty, and then the name is "".
    const WrittenList written = writtenList(valueLine);
    const std::string first = written.tokens.empty() ? std::string() : written.tokens[0];
    std::string expanded;
    const bool whole = expandedWhole(first, expanded);
    // Differs when a variable was replaced. If BIG holds 300 characters, %BIG%\A.EXE is 11
    // characters as written and is told as 306 "once expanded"; a name without variables is told
    // by its length alone.
    const bool grew = expanded != first;
    add(item.line, Severity::Problem, Kind::LongProgram,
        "the program name " + quotedStart(first) +
            (whole ? " is " + number(static_cast<long>(expanded.size())) + " characters" +
                         (grew ? " once expanded" : "")
                   : " is very long once expanded") +
            ", over " + number(kMaxProgramToken) + "; opening it says " +
            message(MSG_TOO_LONG, item.text) + " and runs nothing");
    return;
  }
  // Stays unset for the refusals above, where there is no program and rest to speak of.
  item.lookedUp = true;
  item.program = walked.program;
  item.rest = walked.rest;

  // What is left besides Program is a submenu, whether its block opens or not.
  if (walked.opening != Opening::Program) {
    checkSubmenu(block, walked, item);
    return;
  }
  // Both have to be empty. An empty program with something after it goes on to planStarts, since
  // the programs that follow may still run.
  if (item.program.empty() && item.rest.empty()) {
    item.outcome = "starts nothing: it has no value";
    if (!onlySpaces(valueLine.text)) {
      // Tells a line such as "Notes" from "Notes=": neither has a value, but only the first lacks
      // the sign.
      const bool noEquals = valueLine.text.find('=') == std::string::npos;
      add(item.line, Severity::Note, Kind::EmptyValue,
          says({"the item ", inQuotes(item.text), " has no value", noEquals ? " (its line has no \"=\")" : "",
                "; opening it starts nothing"}));
    }
    return;
  }
  planStarts(item, walked.valueLine);
}

// Notes the block the item asks for, then tells why it does not open or, when it does, adds the
// link to it.
void Walker::checkSubmenu(size_t block, const WalkItem& walked, Item& item) {
  const std::string name = "[" + item.text + "]";
  // Recorded before the switch, so a block counts as asked for even when this item cannot open it.
  // The loose key does the same for a header that differs in case or spaces.
  walk_.wanted.insert(name);
  walk_.wantedLoose.insert(looseKey(name));
  // Holds every submenu item that gets here, while edges, below, takes only those that open.
  walk_.submenus.push_back({block, item.line, item.text});
  switch (walked.opening) {
    case Opening::TooDeep:  // told by the graph pass, for every path that gets this deep
      // No finding is added here, only the outcome that --explain prints.
      item.outcome = "opens nothing: menus cannot be nested past " + number(kLevels) + " levels";
      return;
    case Opening::NameTooLong:  // the level slot holds 40 characters with the brackets
      item.outcome = "opens nothing: the block name is over " + number(kMaxBlockName) + " characters";
      // The item text itself fits; the two brackets make it too long. A text of 38 characters
      // gives a name of 40 and fits, one of 39 gives 41 and comes here.
      add(item.line, Severity::Problem, Kind::LongBlockName,
          "the submenu " + quotedStart(item.text) + " needs the block name " + quotedStart(name) + ", " +
              number(static_cast<long>(utf8::charCount(name.c_str()))) + " characters with its brackets, over " +
              number(kMaxBlockName) + "; opening it says " +
              message(MSG_NOT_FOUND, name.substr(0, utf8::charsPrefix(name.c_str(), kMaxBlockName))));
      return;
    case Opening::MissingBlock: {
      item.outcome = "opens nothing: the block " + name + " is not in the file";
      const std::string hint = headerHint(file_, name);
      add(item.line, Severity::Problem, Kind::MissingBlock,
          says({"the submenu ", inQuotes(item.text), " opens the block ", shown(name),
                ", which is not in the file", inParentheses(hint), "; opening it says ",
                message(MSG_NOT_FOUND, name)}));
      return;
    }
    default: break;
  }
  // Set only when the block opens, which is how the explanation tells an open submenu from a
  // failed one.
  item.opens = name;
  walk_.edges.push_back({block, walked.block, item.line, item.text});
}

// Tells the plan of an item that runs programs: names with hidden characters, then a refusal,
// which ends it, then notes on variables, and last each pass with its start and its argument. The
// plan holds the expanded names; `written` holds the tokens as they stand in the file, for
// quoting.
void Walker::planStarts(Item& item, size_t valueIndex) {
  // What opening the item runs is the launch's own plan: the checker only tells it.
  const LaunchPlan& plan = planOf(item);
  const WrittenList written = writtenList(file_.lines[valueIndex]);
  // A name that looks like another is told whatever else is wrong with the item.
  for (size_t i = 0; i < written.tokens.size(); ++i) {
    const std::string& token = written.tokens[i];
    if (!holdsHidden(token.c_str())) continue;
    // The first token is the program whatever its name; a later one is only if its name says so.
    // In "A.EXE notes.txt B.EXE" the first and third are programs and the second an argument.
    const bool program = i == 0 || namesProgram(token.c_str());
    add(item.line, Severity::Problem, Kind::HiddenName,
        says({program ? "the program " : "the argument ", hiddenParts(token), "; it names another ",
              program ? "program" : "file", " than the one it looks like, and Zarvo ",
              program ? "starts it" : "passes it", " as written"}));
  }
  // What opening a refused item says, told only for one.
  const auto refusal = [&] {
    return says({"; opening it says ", messageText(refusalMessage(plan.refusal), item.text), " and starts nothing"});
  };
  // A refusal holds for the whole item: even programs ahead of the faulty token do not start, so
  // `starts` stays empty and the outcome speaks for it.
  switch (plan.refusal) {
    case Refusal::None:
      break;
    case Refusal::BadQuotes:
      item.outcome = "starts nothing: a quote in its value is out of place";
      item.refused = true;
      // The lookup had let this value through; its quotes are refused only now that the plan reads
      // all of it. The written list says in which way they are wrong.
      add(item.line, Severity::Problem, Kind::BadQuotes, says({quoteProblem(written.status), refusal()}));
      return;
    case Refusal::BatchText:
      item.outcome = "starts nothing: a batch file cannot be given a %, ! or \" whole";
      item.refused = true;
      add(item.line, Severity::Problem, Kind::BatchText,
          says({quotedStart(plan.refusedToken), " holds a %, ! or \", which the command interpreter that "
                "runs the batch file would expand or end, quoted or not", refusal()}));
      return;
    case Refusal::TooLong:
      item.outcome = "starts nothing: a program name or argument is too long";
      item.refused = true;
      add(item.line, Severity::Problem, Kind::TooLong,
          says({quotedStart(plan.refusedToken), " is too long to be passed whole (a name takes up to ",
                number(kMaxToken), " characters once expanded, a program ", number(kMaxProgramToken),
                ", a command line ", number(kMaxCommandLine), " with its quotes)", refusal()}));
      return;
  }
  // Gives at most one note a token, for the first undefined variable in it.
  for (const std::string& token : written.tokens) {
    char name[kTokenSize];
    if (firstUndefinedVariable(token.c_str(), name, sizeof name)) {
      add(item.line, Severity::Note, Kind::UndefinedVariable,
          says({"%", printable(name), "% is no environment variable here; ", inQuotes(token),
                " is used as written, percent signs and all"}));
    }
  }
  // The rest is not empty here, as checkValue has dealt with a value that is empty altogether. The
  // passes are still told, for the later programs.
  if (item.program.empty()) {
    add(item.line, Severity::Problem, Kind::EmptyProgramName,
        "the value begins with an empty program name; Zarvo starts nothing for it, and what "
        "follows runs as the later programs of the item");
  }

  item.starts.reserve(plan.passes.size());
  // A pass is one program with the token that follows it. One that starts nothing gets no Start,
  // but its token is still looked at below.
  for (const LaunchPass& pass : plan.passes) {
    const std::string program = pass.program;
    if (pass.starts()) {
      Start start;
      // As it is sent: quoted as its reader needs it (the plan made sure it can be).
      char sent[kPathSize + 2];  // the name, two quotes and NUL
      start.program = quoteForCommandLine(sent, pass.name(), pass.reader) ? sent : program;
      start.commandLine = pass.tail.text;
      start.directory = pass.directory;
      start.showCommand = pass.showCommand;
      // Has to be set before the two calls below, as do the directory and show command: tellStart
      // looks up its cache by this path, and both quote the directory in their findings.
      start.foundPath = pass.application;
      if (pass.opens())
        tellOpen(item, start, pass);
      else
        tellStart(item, start, pass);
      item.starts.push_back(std::move(start));
    }
    const std::string token = pass.token;
    const TokenKind kind = pass.argument.kind;
    // An empty token is no argument, and one that is a program is not passed to the program before
    // it.
    if (!token.empty() && kind != TokenKind::Program) {
      // Asked first, because the other two notes name the program that the token follows.
      if (program.empty()) {
        add(item.line, Severity::Note, Kind::UntakenArgument,
            says({inQuotes(token), " is no program's argument: a program takes one, and a later "
                  "program needs \".EXE\", \".COM\" or \".PIF\" in its name; Zarvo passes it to nothing"}));
      } else if (pass.ignoresArgument) {
        add(item.line, Severity::Note, Kind::IgnoredArgument,
            says({inQuotes(token), " follows ", inQuotes(program),
                  ", which the system opens: only a folder after it is taken, as its working "
                  "directory; Zarvo passes ", inQuotes(token), " to nothing"}));
      } else if (kind == TokenKind::Missing) {
        // A note and not a problem: the text still reaches the program, and it may be a switch or
        // some other word that was never meant as a file.
        add(item.line, Severity::Note, Kind::MissingArgument,
            says({inQuotes(token), " names no file or folder; it is passed to ", inQuotes(program),
                  " as the plain text ", inQuotes(pass.argument.text)}));
      }
    }
  }
}

// Whether the program of `pass` starts: the search's answer, and then what the file found
// is, as the system decides it when it is started.
void Walker::tellStart(const Item& item, Start& start, const LaunchPass& pass) {
  // Fills found, commandFile and notStarted, and adds a problem when the program does not start.
  const std::string program = pass.program;
  // The search's answer alone settles a folder and a missing file; only a file that was found
  // needs the closer look below.
  Startable startable = pass.search == Search::Folder ? Startable::Folder : Startable::Missing;
  if (pass.search == Search::Found) {
    auto known = startable_.find(start.foundPath);
    // Each path is looked at once, however many items start it.
    if (known == startable_.end()) known = startable_.emplace(start.foundPath, startableAs(pass.application)).first;
    startable = known->second;
  }
  // Means that it will start, not merely that a file is there. A document named as a program has
  // its foundPath but is not `found`, and the explanation then prints the path with the reason.
  start.found = startable == Startable::Program || startable == Startable::CommandFile;
  start.commandFile = startable == Startable::CommandFile;
  // How a program that does not start is told, for one that does not.
  const auto opening = [&] { return says({"; opening ", inQuotes(item.text), " does not start it, and Zarvo says "}); };
  switch (startable) {
    case Startable::Program:
    case Startable::CommandFile:
      return;
    case Startable::Missing:
      // The reason is kept apart from the finding because --explain prints it in its own sentence.
      start.notStarted = messageText(IDS_WHY_NOT_FOUND, "", false);
      add(item.line, Severity::Problem, Kind::ProgramNotFound,
          says({"the program ", inQuotes(program), " cannot be found from ", shown(start.directory),
                ", nor in the folder of zarvo.exe, the system folders or PATH; opening ",
                inQuotes(item.text), " does not start it, and Zarvo says it was not found"}));
      return;
    case Startable::Folder:
      start.notStarted = messageText(IDS_WHY_FOLDER, "", false);
      add(item.line, Severity::Problem, Kind::FolderAsProgram,
          says({"the program ", inQuotes(program), " is a folder", inParentheses(printable(start.foundPath)), opening(),
                inQuotes(program + ": " + messageText(IDS_WHY_FOLDER, "", false))}));
      return;
    case Startable::NotProgram:
      start.notStarted = messageText(IDS_WHY_NOT_A_PROGRAM, "", false);
      add(item.line, Severity::Problem, Kind::NotAProgram,
          says({"the program ", inQuotes(program), " is found as ", shown(start.foundPath),
                ", which is no program this system runs (a document, or a program for another "
                "system)", opening(), inQuotes(program + ": " + messageText(IDS_WHY_NOT_A_PROGRAM, "", false))}));
      return;
  }
}

// What the system opens for `pass`, and whether it can: a document needs a program set
// for its kind (the system is asked, as it will be when the item is opened).
void Walker::tellOpen(const Item& item, Start& start, const LaunchPass& pass) {
  // Builds the whole text of `opens`, with the reason in it when nothing will open, so that the
  // explanation has only to print it.
  const std::string what = printable(pass.application);
  const std::string named = quoted(pass.program);
  char handler[kPathSize];
  const bool handled = associatedProgram(pass.application, ShellVerb::Open, handler, sizeof handler);
  const char* ending = endingOf(pass.application);
  if (pass.search != Search::Found) {
    start.notStarted = messageText(IDS_WHY_NO_SUCH_FILE, "", false);
    // `found` keeps its first value here, while `opens` is filled all the same: the explanation
    // then uses the wording for opened things, not for programs.
    start.opens = printable(pass.program) + " (" + start.notStarted + ": it will not open)";
    add(item.line, Severity::Problem, Kind::NoSuchDocument,
        says({named, " names no file or folder, from ", shown(start.directory), "; opening ",
              inQuotes(item.text), " opens nothing, and Zarvo says ",
              inQuotes(pass.program + std::string(": ") + start.notStarted)}));
    return;
  }
  // Holds for every kind below except a document without a program set for it, where it is taken
  // back.
  start.found = true;
  switch (pass.kind) {
    case PassKind::Program:
      return;
    case PassKind::Folder:
      start.opens = "the folder " + what + " in a folder window";
      return;
    case PassKind::Shortcut:
      start.opens = "the shortcut " + what +
                    " (what it points at, with the shortcut's own arguments and folder)";
      return;
    case PassKind::Address: {
      // What stands before the first colon: "mailto" for an address that begins with "mailto:". A
      // missing handler is no problem here, and the text then leaves the choice to the system.
      const std::string scheme = what.substr(0, what.find(':'));
      start.opens = what + (handled ? " with " + printable(handler) + ", the program set for " + scheme +
                                          " addresses"
                                    : " as the system opens " + scheme + " addresses");
      return;
    }
    // The one kind that needs a handler, so it goes on below the switch.
    case PassKind::Document:
      break;
  }
  if (handled) {
    start.opens = what + " with " + printable(handler) + ", the program set for " +
                  printable(ending != nullptr ? ending : "") + " files";
    return;
  }
  start.found = false;
  // A name without an ending has nothing to name in the reason, so a wording without one is used.
  start.notStarted = ending != nullptr ? messageText(IDS_WHY_NO_ASSOCIATION, ending, false)
                                       : messageText(IDS_WHY_NO_ASSOCIATION_BARE, "", false);
  start.opens = what + " (" + start.notStarted + ": it will not open)";
  add(item.line, Severity::Problem, Kind::NoAssociation,
      says({named, " is found as ", what, ", and ", start.notStarted, "; opening ", inQuotes(item.text),
            " opens nothing, and Zarvo says ", inQuotes(pass.program + std::string(": ") + start.notStarted)}));
}

}  // namespace

// The Walker lives for this one call, and its caches go with it; what remains is in `report` and
// `walk`. Both are added to and not cleared first.
void walkBlocks(const IndexedFile& file, const Settings& settings, const InitialDirectory& initial,
                Report& report, Walk& walk) {
  Walker(file, settings, initial, report, walk).checkBlocks();
}

}  // namespace zarvo::check
