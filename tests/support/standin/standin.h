// The host build's stand-in for the platform layer: an in-memory system the tests set up
// and inspect. Drives hold files and directories (names compared without regard to case,
// attributes settable), each drive has its own current directory, message boxes answer from
// a script, list boxes are vectors, the profile is a map, and launches are recorded.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace zarvo::standin {

// Back to a fresh machine: drive C: holding C:\ and C:\WINDOWS, current directory C:\,
// no message boxes shown or scripted, an empty profile, no environment variables, no
// launches, no lists.
void reset();

// --- Files and drives -------------------------------------------------------------
void addDrive(char letter);
// A network share: its root, \\server\share (returned), is a folder that holds
// nothing yet. Standing on a share, the current drive is 0.
std::string addShare(const std::string& server, const std::string& share);
// Attribute words are the whole Win32 word (a symbolic link to a folder is 0x410); a
// directory always has the directory bit.
void makeDirectory(const std::string& path, uint32_t attributes = 0x10);
void writeFile(const std::string& path, const std::string& bytes, uint32_t attributes = 0x20);
bool exists(const std::string& path);
// The full path of every file and directory on every drive, as created.
std::vector<std::string> paths();
std::string fileBytes(const std::string& path);  // "" when missing
void removePath(const std::string& path);
// A file's last-write time (fileStamp's), which every write moves on; settable, as a
// program may set it back.
void setWriteTime(const std::string& path, uint64_t time);
uint64_t writeTime(const std::string& path);
void setAttributes(const std::string& path, uint32_t attributes);
// Reads of `path` fail (as a file locked by another program) while set.
void setUnreadable(const std::string& path, bool unreadable);
// A read of `path` that would reach past byte `offset` fails (a bad sector there), also
// on handles already open; -1: none does.
void failReadsPast(const std::string& path, long offset);
// Writes to any file fail once `bytes` more bytes have been written (a full disk); -1: never.
void setWriteBudget(long bytes);
// Directories in which files cannot be created.
void setReadOnlyDirectory(const std::string& path, bool readOnly);
// Number of files currently open.
int openHandles();
// The folder of the running program (knownFolder), searched for a program started by
// name; "C:\ZARVO" after reset, which does not exist until a test makes it. The system
// folder is C:\WINDOWS\SYSTEM, the Windows folder C:\WINDOWS.
void setProgramFolder(const std::string& path);
const std::string& programFolder();
// Sets the environment variable PATH to `folders` joined by ';' (removes it for none).
void setSearchPath(const std::vector<std::string>& folders);

// --- Message boxes ----------------------------------------------------------------
struct ShownBox {
  WindowHandle owner;
  std::string text;
  std::string caption;
  uint16_t style;
  // What had happened when the box came up, to tell which steps came before it.
  size_t launchesBefore = 0;
  size_t showCallsBefore = 0;
  size_t focusGivenBefore = 0;
};
std::vector<ShownBox>& shownBoxes();
// The answer of the next box; without a scripted answer a box answers IDOK (1).
void answerNext(int button);
int beeps();

// --- Cursor -----------------------------------------------------------------------
bool waitCursorShown();

// --- List boxes -------------------------------------------------------------------
struct ListBox {
  std::vector<std::string> items;
  int selection = -1;
  bool redraw = true;
  int repaints = 0;       // explicit repaints, and inserts made while redrawing is on
  int changesHidden = 0;  // changes made while redrawing was off
};
ListHandle newList();
ListBox& list(ListHandle handle);

// --- Windows ----------------------------------------------------------------------
WindowHandle newWindow();
void setFocus(WindowHandle window);
WindowHandle focus();
struct ShowCall {
  WindowHandle window;
  int showCommand;
};
std::vector<ShowCall>& showCalls();
// Every window the program gave the focus to, in order.
std::vector<WindowHandle>& focusGiven();

// --- Profile ----------------------------------------------------------------------
// WIN.INI's bytes, read and saved through the same code as the Win32 profile
// (platform/profile_file.h); the tests may read and change them directly.
std::string& winIni();
// Sets one key as a save would, whatever the switches below say (for setting up a test).
void setProfileKey(const std::string& section, const std::string& key, const std::string& value);
// A save is refused before it writes anything (access denied, the file held open elsewhere).
void setProfileWritesFail(bool fail);
// The disk holds a WIN.INI of at most `bytes` bytes: a write past them writes up to there and
// fails, as on a full disk. SIZE_MAX: no limit.
void setProfileRoom(size_t bytes);

// --- Resources ------------------------------------------------------------------
// While hidden, the "TEXT" resource `name` cannot be found.
void hideResource(const std::string& name, bool hidden);
// Replaces the bytes of the "TEXT" resource `name` (non-empty) until the next reset.
void setResource(const std::string& name, const std::string& bytes);

// --- Environment ----------------------------------------------------------------
// Sets the environment variable `name` (letter case ignored) to `value`, or removes it.
// A fresh machine has none.
void setEnvironment(const std::string& name, const std::string& value);
void removeEnvironment(const std::string& name);
// While on, the program runs as a 32-bit build on a 64-bit system: the folders of programs
// it reads from the environment are those a 64-bit program sees. Off after reset.
void setWow64View(bool on);

// --- Code page ------------------------------------------------------------------
// The system's legacy ANSI code page (legacyCodePage()): 1252 after reset. The stand-in
// converts 1252 whole and 932 by a small model (ASCII, half-width katakana, a few
// double-byte characters, U+30FB for the rest); kUtf8CodePage leaves nothing to convert.
void setLegacyCodePage(int codePage);

// --- Launches ---------------------------------------------------------------------
struct Launch {
  std::string program;
  std::string tail;  // the command tail's text
  int showCommand;
  int drive;              // current drive at the moment of the launch (A = 1)
  std::string directory;  // current directory of that drive then
  std::string application;  // the program file started, as given
  // "" for a program started by loadAndExecute; "open" or "runas" for what shellOpen
  // opened (`application` the file or address, `tail` the parameters, `directory` the
  // working directory given, or the current one).
  std::string verb;
};
std::vector<Launch>& launches();
// Launching `program` (compared without regard to case) fails with `errorCode`.
void failLaunch(const std::string& program, int errorCode);
// The program set to open files ending in `ending` (".ZZZ", letter case ignored), or
// addresses of a scheme ("https:"), with `verb` ("open" or "runas"); "" removes it. A fresh
// machine has none: shellOpen then fails with kErrorNoAssociation for a document, while
// folders, shortcuts and addresses always open.
void setAssociation(const std::string& ending, const std::string& verb, const std::string& program);
// Every launch from now on gives the keyboard focus to `window`, as a started program takes
// it; null (the default): launches leave the focus alone.
void focusOnLaunch(WindowHandle window);

}  // namespace zarvo::standin
