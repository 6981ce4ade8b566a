#include "launch/sequence.h"

#include "launch/classify.h"
#include "launch/launch.h"
#include "launch/not_started.h"
#include "text/tokenizer.h"
#include "platform/dos.h"
#include "platform/window.h"
#include "settings/settings.h"
#include "text/report.h"
#include "text/text.h"

namespace zarvo {

namespace {

constexpr const char* kSeparators = ", ";

void restoreInitialDirectory(const InitialDirectory& initial) {
  if (initial.drive == 0) return;
  selectDrive(initial.drive);
  if (initial.directory[0] != '\0') changeDirectory(initial.directory);
}

// Whether `token` can be used as written, given whether a program waits for it.
bool fits(const char* token, bool taken) {
  if (!fitsCapacity(token, kMaxToken)) return false;
  if (namesProgram(token)) return fitsCapacity(token, kMaxProgramToken);
  if (!taken) return true;
  char text[kTokenSize];
  copyBounded(text, token);  // fits: checked above
  upperCaseAscii(text);
  size_t length = dropTrailingBackslashes(text);
  // A directory becomes the working directory and passes no text.
  return length <= kMaxCommandLine || isDirectoryAttributes(fileAttributes(text));
}

}  // namespace

InitialDirectory saveInitialDirectory() {
  InitialDirectory initial;
  initial.drive = currentDrive();
  if (!currentDirectory(initial.drive, initial.directory, sizeof initial.directory))
    initial.directory[0] = '\0';
  return initial;
}

LaunchPlan planLaunch(const char* program, const char* rest) {
  LaunchPlan plan;
  char copy[kRestSize];
  copyBounded(copy, rest);  // same size
  Tokenizer tokens;
  char* token = tokens.next(copy, kSeparators);
  const char* waiting = program;  // the program the next token goes to
  bool taken = waiting[0] != '\0';
  for (;;) {
    if (plan.count == kMaxPasses) {  // cannot happen with a rest of 255 characters
      plan.refused = true;
      break;
    }
    LaunchPass& pass = plan.passes[plan.count++];
    if (!copyWhole(pass.program, waiting)) plan.refused = true;
    if (token != nullptr) {
      if (!fits(token, taken) || !copyWhole(pass.token, token)) plan.refused = true;
    }
    // A program token becomes the next pass's program, as classification writes it.
    waiting = "";
    if (token != nullptr && namesProgram(token)) {
      upperCaseAscii(token);
      waiting = token;
    }
    taken = waiting[0] != '\0';
    token = tokens.next(nullptr, kSeparators);
    if (token == nullptr && waiting[0] == '\0') break;
  }
  return plan;
}

uint16_t showCommandOf(const Settings& settings, int16_t mode, int16_t index) {
  if (mode == kShowMinimized) mode = kShowMinimizedNoActivate;
  return index > 0 && settings.minimizeSecondary != 0 ? kShowMinimizedNoActivate
                                                      : static_cast<uint16_t>(mode);
}

LaunchOutcome launchItem(WindowHandle mainWindow, const Settings& settings, int16_t mode,
                         const InitialDirectory& initial, const char* itemText,
                         const char* program, const char* rest) {
  LaunchOutcome outcome;
  // Checked whole before the run's first step: a refused item ends as one that is not found,
  // with nothing started, no window moved and no focus handed around.
  const LaunchPlan plan = planLaunch(program, rest);
  if (plan.refused) {
    report(mainWindow, IDS_TOO_LONG, itemText, kStyleNotice);
    outcome.refused = true;
    return outcome;
  }

  // A run that begins minimized (2, or 7 straight from the profile) launches without
  // activation and hands the focus back afterwards to the window that had it.
  const bool minimizedRun = mode == kShowMinimized || mode == kShowMinimizedNoActivate;
  WindowHandle savedFocus = minimizedRun ? focusedWindow() : nullptr;

  NotStarted notStarted[kMaxPasses];
  int16_t attempts = 0;
  for (int16_t i = 0; i < plan.count; ++i) {
    const LaunchPass& pass = plan.passes[i];
    const Classification argument = classify(pass.token);
    enterArgumentDirectory(argument);
    CommandTail tail;
    // The plan makes this fit; should the disk change under us, a program is still never
    // given a cut command line.
    const bool tailFits =
        argument.kind == TokenKind::Program || buildCommandTail(tail, argument.text);
    if (pass.program[0] != '\0') {
      ++attempts;
      const int result =
          tailFits ? launchProgram(pass.program, tail, showCommandOf(settings, mode, i)) : -1;
      if (tailFits && result == 0)
        ++outcome.started;
      else  // asked before the directory is restored: the name may be relative to it
        notStarted[outcome.failed++] = {
            pass.program, tailFits ? whyNotStarted(pass.program, result) : kNotStartedTooLong};
    }
    restoreInitialDirectory(initial);
  }
  // After the last launch, before the closing steps.
  tellNotStarted(mainWindow, notStarted, outcome.failed);

  if (minimizedRun) {
    if (savedFocus != nullptr) giveFocus(savedFocus);
  } else if (settings.minimizeSelf != 0 && (outcome.started > 0 || attempts == 0)) {
    // Not when every program failed: nothing took the launcher's place. (An item with an
    // empty value tried nothing, and its closing steps run as for any other run.)
    showWindowAs(mainWindow, kShowMinimizedNoActivate);
  }
  return outcome;
}

}  // namespace zarvo
