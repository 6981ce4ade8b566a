#include "launch/sequence.h"

#include <cstring>

#include "launch/classify.h"
#include "launch/launch.h"
#include "launch/not_started.h"
#include "menufile/program_list.h"
#include "platform/dos.h"
#include "platform/window.h"
#include "report/report.h"
#include "resource.h"
#include "settings/settings.h"
#include "text/text.h"

namespace zarvo {

namespace {

// Why `name` cannot be sent whole in a command line of `capacity` characters, quotes
// not counted for a program; 0 when it can.
uint16_t sendingProblem(const char* name, size_t capacity, bool quotesCount) {
  const bool quoted = needsQuotes(name);
  // The system ends a quoted name at its next quote: such a name cannot be sent at all.
  if (quoted && std::strchr(name, '"') != nullptr) return IDS_BAD_QUOTES;
  if (!fitsCapacity(name, capacity - (quoted && quotesCount ? 2 : 0))) return IDS_TOO_LONG;
  return 0;
}

// Why `token` cannot be used as it stands, given whether a program waits for it; 0 when
// it can.
uint16_t tokenProblem(const char* token, bool taken) {
  if (!fitsCapacity(token, kMaxToken)) return IDS_TOO_LONG;
  if (namesProgram(token)) return sendingProblem(token, kMaxProgramToken, false);
  if (!taken) return 0;
  char text[kTokenSize];
  copyBounded(text, token);  // fits: checked above
  upperCaseAscii(text);
  dropTrailingBackslashes(text);
  // A directory becomes the working directory and passes no text; anything else is sent
  // as the command line, with its quotes when it needs them.
  const uint16_t problem = sendingProblem(text, kMaxCommandLine, true);
  return problem == 0 || isDirectoryAttributes(fileAttributes(text)) ? 0 : problem;
}

void refuse(LaunchPlan& plan, uint16_t message) {
  // A quote out of place says the list cannot be read at all, so it is what the user hears.
  if (plan.refusal == 0 || message == IDS_BAD_QUOTES) plan.refusal = message;
}

// The next token of `list` into `token`, expanded; false when the list has none left.
// A quote out of place, or a token over 127 characters once expanded, refuses the plan.
bool takeToken(ProgramList& list, char (&token)[kTokenSize], LaunchPlan& plan) {
  const char* written = list.next();
  if (written == nullptr) {
    if (list.status() != ProgramList::Status::Ok) refuse(plan, IDS_BAD_QUOTES);
    return false;
  }
  if (!expandVariables(written, token)) refuse(plan, IDS_TOO_LONG);
  return true;
}

}  // namespace

void restoreInitialDirectory(const InitialDirectory& initial) {
  if (initial.drive == 0) return;
  selectDrive(initial.drive);
  if (initial.directory[0] != '\0') changeDirectory(initial.directory);
}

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
  ProgramList tokens(copy);
  char token[kTokenSize];
  bool more = takeToken(tokens, token, plan);
  char waiting[kProgramSize];  // the program the next token goes to
  if (!copyWhole(waiting, program)) refuse(plan, IDS_TOO_LONG);
  if (uint16_t problem = sendingProblem(waiting, kMaxProgramToken, false)) refuse(plan, problem);
  bool taken = textLength(program) > 0;  // a program waits, even one too long to run
  for (;;) {
    if (plan.count == kMaxPasses) {  // cannot happen with a rest of 255 characters
      refuse(plan, IDS_TOO_LONG);
      break;
    }
    LaunchPass& pass = plan.passes[plan.count++];
    copyBounded(pass.program, waiting);  // same size
    if (more) {
      if (uint16_t problem = tokenProblem(token, taken)) refuse(plan, problem);
      if (!copyWhole(pass.token, token)) refuse(plan, IDS_TOO_LONG);
    }
    // A program token becomes the next pass's program, as classification writes it (one
    // over 67 characters was refused above).
    waiting[0] = '\0';
    taken = more && namesProgram(token);
    if (taken) {
      upperCaseAscii(token);
      if (!copyWhole(waiting, token)) refuse(plan, IDS_TOO_LONG);
    }
    more = takeToken(tokens, token, plan);
    if (!more && !taken) break;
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
  if (plan.refused()) {
    report(mainWindow, plan.refusal, itemText, kStyleNotice);
    outcome.refused = true;
    return outcome;
  }

  // A run that begins minimized (2, or 7 straight from the profile) launches without
  // activation and hands the focus back afterwards to the window that had it.
  const bool minimizedRun = mode == kShowMinimized || mode == kShowMinimizedNoActivate;
  WindowHandle savedFocus = minimizedRun ? focusedWindow() : nullptr;

  NotStarted notStarted[kMaxPasses];
  for (int16_t i = 0; i < plan.count; ++i) {
    const LaunchPass& pass = plan.passes[i];
    const Classification argument = classify(pass.token);
    enterArgumentDirectory(argument);
    CommandTail tail;
    // The plan makes this fit; should the disk change under us, a program is still never
    // given a cut command line.
    const bool tailFits =
        argument.kind == TokenKind::Program || buildArgumentTail(tail, argument.text);
    if (pass.program[0] != '\0') {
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
  } else if (settings.minimizeSelf != 0 && outcome.started > 0) {
    // Not when nothing at all started (every program failed, or the value named none):
    // nothing took the launcher's place.
    showWindowAs(mainWindow, kShowMinimizedNoActivate);
  }
  return outcome;
}

}  // namespace zarvo
