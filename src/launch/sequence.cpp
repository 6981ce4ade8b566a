#include "launch/sequence.h"

#include <vector>

#include "launch/launch.h"
#include "launch/not_started.h"
#include "platform/dos.h"
#include "platform/window.h"
#include "report/report.h"
#include "resource.h"
#include "settings/settings.h"
#include "text/hidden.h"
#include "text/text.h"

namespace zarvo {

void restoreInitialDirectory(const InitialDirectory& initial) {
  // A launcher started in a network folder goes back to it; one on a drive selects the
  // drive, then its directory.
  if (initial.drive != 0) selectDrive(initial.drive);
  if (initial.directory[0] != '\0') changeDirectory(initial.directory);
}

InitialDirectory saveInitialDirectory() {
  InitialDirectory initial;
  initial.drive = currentDrive();  // 0 in a network folder
  if (!currentDirectory(initial.drive, initial.directory, sizeof initial.directory))
    initial.directory[0] = '\0';
  return initial;
}

LaunchOutcome runPlan(WindowHandle mainWindow, const LaunchPlan& plan, const InitialDirectory& initial) {
  LaunchOutcome outcome;
  std::vector<NotStarted> notStarted;
  for (const LaunchPass& pass : plan.passes) {
    // The program starts in its pass's directory, and a drive the argument names keeps
    // that directory afterwards, as the users of other drives rely on.
    if (pass.moves) {
      selectDrive(pass.drive);
      changeDirectory(pass.directory);
    }
    if (pass.starts()) {
      if (pass.search != Search::Found) {
        notStarted.push_back({pass.program, pass.search == Search::Folder ? kNotStartedFolder
                                                                          : kErrorFileNotFound});
      } else if (int result = startProgram(pass.application, pass.name, pass.tail, pass.showCommand, pass.reader);
                 result != 0) {
        notStarted.push_back({pass.program, result});
      } else {
        ++outcome.started;
      }
    }
    restoreInitialDirectory(initial);
  }
  outcome.failed = static_cast<int16_t>(notStarted.size());
  tellNotStarted(mainWindow, notStarted.data(), outcome.failed);
  return outcome;
}

LaunchOutcome launchItem(WindowHandle mainWindow, const Settings& settings, int16_t mode,
                         const InitialDirectory& initial, const char* itemText,
                         const char* program, const char* rest) {
  // Planned whole before the run's first step: a refused item ends as one that is not
  // found, with nothing started, no window moved and no focus handed around.
  const LaunchPlan plan = planLaunch(settings, mode, initial, program, rest);
  if (plan.refused()) {
    // The item text as written, its hidden characters shown as what they are.
    char shown[kMessageSize];
    escapeHidden(shown, itemText);  // only shown: a long one may be cut
    report(mainWindow, refusalMessage(plan.refusal), shown, kStyleNotice);
    LaunchOutcome outcome;
    outcome.refused = true;
    return outcome;
  }

  // A run that begins minimized (2, or 7 straight from the profile) launches without
  // activation and hands the focus back afterwards to the window that had it.
  const bool minimizedRun = mode == kShowMinimized || mode == kShowMinimizedNoActivate;
  WindowHandle savedFocus = minimizedRun ? focusedWindow() : nullptr;

  const LaunchOutcome outcome = runPlan(mainWindow, plan, initial);

  if (minimizedRun) {
    if (savedFocus != nullptr) giveFocus(savedFocus);
  } else if (settings.minimizeSelf != 0 && outcome.started > 0) {
    // Not when nothing at all started (every program failed, or the value named none):
    // nothing took the launcher's place.
    showWindowAs(mainWindow, kShowMinimizedNoActivate);
  }
  return outcome;
}

}  // namespace zarvo
