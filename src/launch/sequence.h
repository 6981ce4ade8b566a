// Launching a whole item's program list.
#pragma once
#include <cstdint>

#include "launch/classify.h"
#include "menufile/reader.h"
#include "platform/handles.h"
#include "settings/settings.h"

namespace zarvo {

// The documented record holds 129 characters; a longer current directory (possible on
// today's systems) is kept whole, since a cut one would restore some other directory.
constexpr int kInitialDirectorySize = 260;

// The drive and directory every pass of a launch run returns to.
struct InitialDirectory {
  int drive = 0;  // A = 1; 0 for none recorded
  char directory[kInitialDirectorySize] = {};
};

// The current drive and its directory, recorded at main-window creation.
InitialDirectory saveInitialDirectory();

// Selects the recorded drive and changes back to its directory, as after every pass.
void restoreInitialDirectory(const InitialDirectory& initial);

// A rest of 255 characters holds at most 128 tokens, and the last program may take a pass
// of its own.
constexpr int kMaxPasses = 130;

// One pass of a launch run: the program started (none for an argument that no program
// takes) and the token it is given, an argument or the next program.
struct LaunchPass {
  char program[kProgramSize] = {};
  char token[kTokenSize] = {};
};

// What a run of an item would do, found by asking the system only for attributes.
struct LaunchPlan {
  LaunchPass passes[kMaxPasses];
  int16_t count = 0;
  // A token over 127 characters, a program over 67, or an argument taken as a command line
  // over 79 (its quotes counted) would have to be cut: a cut name runs some other program
  // or opens some other file, so nothing of the item runs. Nor does it when a quote is out
  // of place: the list is never guessed at. The message that says why: IDS_TOO_LONG or
  // IDS_BAD_QUOTES; 0 for a plan that can run.
  uint16_t refusal = 0;
  bool refused() const { return refusal != 0; }
};

// Pairs `program` and the tokens of `rest` (from findEntry) into passes. The tokens are
// split, unquoted and expanded as menufile/program_list.h says, before they are classified;
// a pass's program and token are the expanded names, without quotes.
LaunchPlan planLaunch(const char* program, const char* rest);

// The show command pass `index` of a run in `mode` gives its program.
uint16_t showCommandOf(const Settings& settings, int16_t mode, int16_t index);

// What became of a run.
struct LaunchOutcome {
  // The item was refused (the plan's refusal told): nothing started and nothing changed,
  // as for an item that is not found.
  bool refused = false;
  int16_t started = 0;  // programs started
  int16_t failed = 0;   // programs that did not start, told in one IDS_CANNOT_START
};

// Launches `program` and the programs of `rest` (from findEntry) in order, each with its
// argument, working directory and show mode; tells of the programs that did not start;
// then applies the minimize settings (the launcher is not minimized when every program it
// tried failed). `mode` is the run's show command (1, 2, 3, or 7): a run that begins
// minimized launches without activation and gives the focus back afterwards. `itemText`
// names the item in messages. The run is planned whole first (planLaunch): a refused plan
// starts nothing and takes none of the run's steps.
LaunchOutcome launchItem(WindowHandle mainWindow, const Settings& settings, int16_t mode,
                         const InitialDirectory& initial, const char* itemText,
                         const char* program, const char* rest);

}  // namespace zarvo
