// Checking a menu file before it is used: what is wrong with it, line by line, and what
// each item would start. Everything here is found with the program's own rules: the
// reader's line reader and line rules, the launch plan and classification, the limits of
// opening an item, the system's search for programs. Nothing is started and no message box
// is shown; the current drive and directory are as they were afterwards.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "launch/sequence.h"
#include "menufile/reader.h"
#include "settings/settings.h"

namespace zarvo::check {

enum class Severity : uint8_t {
  Problem,  // something does not work as written
  Note,     // worth knowing; nothing breaks
};

// What a finding is about.
enum class Kind : uint8_t {
  // Line ends and bytes
  LoneLineFeed,      // a line ended by LF alone
  LoneReturn,        // a line ended by CR alone
  NoFinalLineEnd,    // the last line has no CR LF
  NulByte,           // a NUL byte
  LongLine,          // a line over 253 characters
  LegacyText,        // a line that is not UTF-8, read in the legacy code page (note)
  // Blocks
  NoTopBlock,        // no [Zarvo] block
  MissingBlock,      // a submenu's block is not in the file
  DuplicateHeader,   // a header written twice: the later one is never reached
  UnusedBlock,       // no item leads to a block (note)
  SpacedHeader,      // a header with spaces around its brackets, so it names no block sought
  EmptyBlock,        // a block with no items
  TooDeep,           // a submenu past four levels (note)
  Cycle,             // a submenu leading back to a block that leads to it (note)
  AfterBlankLine,    // items after the blank line that ends their block
  OutsideBlock,      // lines before the first block (note)
  TooManyItems,      // more items than a block lists
  // Items
  DuplicateItem,     // the same item text again: the first one always runs
  LongItemText,      // an item text over 40 characters
  LongBlockName,     // a submenu's block name over 40 characters
  LongProgram,       // a first token over 259 characters: the lookup refuses it
  TooLong,           // what the launch plan refuses as too long
  SpacesItem,        // a line of spaces, listed as an item (note)
  EmptyValue,        // a value that starts nothing (note)
  ProgramNotFound,   // a program the system's search cannot find
  MissingArgument,   // an argument that names no file or folder (note)
  UntakenArgument,   // a token that no program takes (note)
  BadQuotes,         // a quote not closed, or out of place
  UndefinedVariable, // a %NAME% that names no environment variable (note)
  NotAProgram,       // a program that is found but does not start: a document, say
  FolderAsProgram,   // a program that is a folder
  NoAssociation,     // a document whose kind has no program set to open it
  NoSuchDocument,    // a document, shortcut or folder the first token names is not there
  IgnoredArgument,   // a token after a document that is no folder: nothing takes it (note)
  EmptyProgramName,  // "" as the first program
  BatchText,         // a batch file's name or argument holds what the interpreter expands
  HiddenName,        // a program or argument holding a hidden character: it looks like another
  HiddenText,        // an item text holding a hidden character (note)
};

struct Finding {
  long line = 1;  // 1-based, counted in line feeds
  Severity severity = Severity::Problem;
  Kind kind = Kind::LongLine;
  std::string text;  // "<what is wrong>; <what Zarvo does because of it>"
};

// One program an item would start.
struct Start {
  std::string program;      // as it would be started: quoted when it holds a space
  std::string commandLine;  // the text of its command tail
  std::string directory;    // the working directory it would get
  uint16_t showCommand = 0;
  bool found = false;       // it starts: the search finds it, and it is a program
  bool commandFile = false;  // a batch file, which the command interpreter runs
  std::string foundPath;    // the full path the search finds, which is what is started
  std::string notStarted;   // why it does not start, in Zarvo's words ("not found"...)
  // For what the system opens (a document, shortcut, folder or address): what opens it,
  // as the explanation says it after "opens "; "" for a program.
  std::string opens;
};

// An item as the block loader lists it, and what opening it would do.
struct Item {
  long line = 0;
  std::string text;      // as listed
  bool lookedUp = false;  // opening it looks it up and findEntry finds it
  long valueLine = 0;    // the line whose value opening it uses
  std::string program;   // what findEntry gives, when lookedUp
  std::string rest;
  std::string opens;     // "[name]" for a submenu whose block is found, else ""
  std::string outcome;   // when it starts nothing: why
  bool refused = false;  // the launch refuses it whole, and says so
  std::vector<Start> starts;
};

// A block that opening items can show.
struct Block {
  std::string name;  // "[Zarvo]"
  long line = 0;     // of its header
  int level = 0;     // 0 for the top block
  std::vector<Item> items;
};

struct Report {
  std::vector<Finding> findings;  // in line order
  std::vector<Block> blocks;      // the top block first, then as the submenus reach them
  long lines = 0;                 // lines in the file

  int count(Severity severity) const;
};

enum class Outcome : uint8_t { Checked, CannotOpen, ReadError, TooLarge };

// The checker reads files up to this size whole.
constexpr long kMaxCheckedBytes = 64L * 1024 * 1024;

// Checks the menu file at menu.record.path. `settings` give the show commands, and
// `initial` is the drive and directory the items would start from (zarvo.exe's own).
Outcome checkMenuFile(const MenuFile& menu, const Settings& settings,
                      const InitialDirectory& initial, Report& report);

// `text` with its hidden characters (text/hidden.h: controls, invisible and bidirectional
// ones) written as \u{XXXX}, fit for a terminal and read as it is.
std::string printable(const std::string& text);

// The words for a show command: "normal", "minimized without activation"...
std::string showName(uint16_t showCommand);

}  // namespace zarvo::check
