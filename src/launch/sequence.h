// Launching a whole item's program list.
#pragma once
#include <cstdint>
#include <functional>

#include "launch/plan.h"
#include "menufile/reader.h"
#include "platform/handles.h"
#include "settings/settings.h"

namespace zarvo {

// The current drive and its directory, recorded at main-window creation.
InitialDirectory saveInitialDirectory();

// Selects the recorded drive and changes back to its directory, as after every pass.
void restoreInitialDirectory(const InitialDirectory& initial);

// What became of a run.
struct LaunchOutcome {
  // The item was refused (the plan's refusal told): nothing started and nothing changed,
  // as for an item that is not found.
  bool refused = false;
  int16_t started = 0;  // programs started
  int16_t failed = 0;   // programs that did not start, told in one IDS_CANNOT_START
  // The user said no to what the system asked (an elevation prompt): nothing more of the
  // item started, and nothing was told of it.
  bool cancelled = false;
};

// How the programs of a run start: as programs start, or every one elevated (run as
// administrator, the system's "runas"); a document then opens by its kind's "runas".
enum class Elevation : uint8_t { None, RunAs };

// Runs `plan`: each pass moves to its working directory, starts its program by the path
// the plan found (or has the system open its document, shortcut, folder or address), and
// comes back to `initial`; then tells of the programs that did not start. A cancelled
// elevation ends the run there. Returns what started and what did not (`refused` stays false).
// `beforeTelling`, when given, is called once the passes are done, before anything is told,
// when something is.
LaunchOutcome runPlan(WindowHandle mainWindow, const LaunchPlan& plan, const InitialDirectory& initial,
                      Elevation elevation = Elevation::None, const std::function<void()>& beforeTelling = {});

// Launches `program` and the programs of `rest` (from findEntry) in order, each with its
// argument, working directory and show mode, as planLaunch plans them; tells of the
// programs that did not start; then applies the minimize settings (the launcher is not
// minimized when every program it tried failed). `mode` is the run's show command (1, 2,
// 3, or 7): a run that begins minimized launches without activation and gives the focus
// back afterwards. `itemText` names the item in messages. A refused plan is told and
// starts nothing, taking none of the run's steps. `beforeTelling`, when given, is called
// once before anything is told, and only when something is.
LaunchOutcome launchItem(WindowHandle mainWindow, const Settings& settings, int16_t mode,
                         const InitialDirectory& initial, const char* itemText,
                         const char* program, const char* rest,
                         Elevation elevation = Elevation::None,
                         const std::function<void()>& beforeTelling = {});

}  // namespace zarvo
