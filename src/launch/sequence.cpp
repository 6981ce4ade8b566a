#include "launch/sequence.h"

#include <string>
#include <vector>

#include "launch/launch.h"
#include "launch/not_started.h"
#include "platform/dos.h"
#include "platform/shell.h"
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

namespace {

// Opens what `pass` names, as the system opens it: 0, or the reason it did not open, with
// the system's words for it in `words`.
int openPass(const LaunchPass& pass, Elevation elevation, std::string& words) {
  if (pass.search != Search::Found) return kNotStartedNoSuchFile;
  const ShellVerb verb = elevation == Elevation::RunAs ? ShellVerb::RunAs : ShellVerb::Open;
  // A kind without a program to open it elevated is not opened some other way. A shortcut
  // is the system's to follow: it elevates what the shortcut points at.
  char program[kPathSize];
  if (verb == ShellVerb::RunAs && pass.kind != PassKind::Shortcut &&
      !associatedProgram(pass.application, verb, program, sizeof program))
    return kNotStartedNoRunAs;
  const int result = shellOpen(pass.application, nullptr, pass.directory, pass.showCommand, verb);
  if (result == 0 || result == kErrorCancelled) return result;
  const int why = whyNotOpened(result);
  char text[kPatternSize];
  systemErrorText(why, text, sizeof text);
  words = text;
  return why;
}

// Starts the program of `pass` elevated: the same file, command line, directory and show.
int startElevated(const LaunchPass& pass, std::string& words) {
  const int result = shellOpen(pass.application, pass.tail.text, pass.directory, pass.showCommand,
                               ShellVerb::RunAs);
  if (result == 0 || result == kErrorCancelled) return result;
  const int why = whyNotStarted(pass.application, result);
  char text[kPatternSize];
  systemErrorText(why, text, sizeof text);
  words = text;
  return why;
}

}  // namespace

LaunchOutcome runPlan(WindowHandle mainWindow, const LaunchPlan& plan, const InitialDirectory& initial,
                      Elevation elevation, const std::function<void()>& beforeTelling) {
  LaunchOutcome outcome;
  std::vector<NotStarted> notStarted;
  // What each reason names, kept until told (never moved: one per pass at most).
  std::vector<std::string> details;
  details.reserve(plan.passes.size());
  for (const LaunchPass& pass : plan.passes) {
    // The program starts in its pass's directory, and a drive the argument names keeps
    // that directory afterwards, as the users of other drives rely on.
    if (pass.moves) {
      selectDrive(pass.drive);
      changeDirectory(pass.directory);
    }
    if (pass.opens() || (pass.starts() && elevation == Elevation::RunAs && pass.search == Search::Found)) {
      std::string words;
      const int result = pass.opens() ? openPass(pass, elevation, words) : startElevated(pass, words);
      if (result == kErrorCancelled) {
        // The user's own choice: nothing more of the item starts, and nothing is told.
        outcome.cancelled = true;
        restoreInitialDirectory(initial);
        break;
      }
      if (result == 0) {
        ++outcome.started;
      } else {
        const char* detail = nullptr;
        if (result == kErrorNoAssociation) {
          detail = endingOf(pass.application);
        } else if (!words.empty()) {
          details.push_back(words);
          detail = details.back().c_str();
        }
        notStarted.push_back({pass.program, result, detail});
      }
    } else if (pass.starts()) {
      if (pass.search != Search::Found) {
        notStarted.push_back({pass.program, pass.search == Search::Folder ? kNotStartedFolder
                                                                          : kErrorFileNotFound});
      } else if (int result = startProgram(pass.application, pass.name(), pass.tail, pass.showCommand, pass.reader);
                 result != 0) {
        notStarted.push_back({pass.program, result});
      } else {
        ++outcome.started;
      }
    }
    restoreInitialDirectory(initial);
  }
  outcome.failed = static_cast<int16_t>(notStarted.size());
  if (beforeTelling && !notStarted.empty()) beforeTelling();
  tellNotStarted(mainWindow, notStarted.data(), outcome.failed);
  return outcome;
}

LaunchOutcome launchItem(WindowHandle mainWindow, const Settings& settings, int16_t mode,
                         const InitialDirectory& initial, const char* itemText,
                         const char* program, const char* rest, Elevation elevation,
                         const std::function<void()>& beforeTelling) {
  // Planned whole before the run's first step: a refused item ends as one that is not
  // found, with nothing started, no window moved and no focus handed around.
  const LaunchPlan plan = planLaunch(settings, mode, initial, program, rest);
  if (plan.refused()) {
    if (beforeTelling) beforeTelling();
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

  const LaunchOutcome outcome = runPlan(mainWindow, plan, initial, elevation, beforeTelling);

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
