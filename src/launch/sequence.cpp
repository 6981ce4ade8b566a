#include "launch/sequence.h"

#include "launch/classify.h"
#include "launch/launch.h"
#include "menufile/tokenizer.h"
#include "platform/dos.h"
#include "platform/window.h"
#include "settings/settings.h"
#include "text/report.h"
#include "text/text.h"

namespace zarvo {

namespace {

constexpr const char* kSeparators = ", ";
// The documented record holds 129 characters; a longer current directory (possible on
// today's systems) is kept whole, since a cut one would restore some other directory.
constexpr int kInitialDirectorySize = 260;

struct LaunchState {
  int initialDrive = 0;  // A = 1; 0 until saved
  char initialDirectory[kInitialDirectorySize] = {};
  char token[kTokenSize] = {};
  CommandTail tail;
  WindowHandle savedFocus = nullptr;
};

LaunchState& state() {
  static LaunchState s;
  return s;
}

void restoreInitialDirectory() {
  LaunchState& s = state();
  if (s.initialDrive == 0) return;
  selectDrive(s.initialDrive);
  if (s.initialDirectory[0] != '\0') changeDirectory(s.initialDirectory);
}

// Whether every token of `rest` can be launched as written: a token over 127 characters,
// a program over 67, or an argument taken as command line over 79 would have to be cut,
// and a cut name runs some other program or opens some other file. Works on a copy and
// asks the system only for attributes, so nothing changes.
bool fitsBuffers(bool firstTakesArgument, const char* rest) {
  char copy[kRestSize];
  copyText(copy, rest);
  Tokenizer tokens;
  bool pending = firstTakesArgument;  // whether a program waits for this token
  for (char* t = tokens.next(copy, kSeparators); t != nullptr; t = tokens.next(nullptr, kSeparators)) {
    char token[kTokenSize];
    if (!copyText(token, t)) return false;
    if (namesProgram(token)) {
      if (!fitsCapacity(token, kMaxProgramToken)) return false;
      pending = true;
      continue;
    }
    if (pending) {
      upperCaseAscii(token);
      size_t length = dropTrailingBackslashes(token);
      // A plain directory becomes the working directory and passes no text.
      if (length > kMaxCommandLine && fileAttributes(token) != kAttrDirectory) return false;
    }
    pending = false;
  }
  return true;
}

}  // namespace

void saveInitialDirectory() {
  LaunchState& s = state();
  s.initialDrive = currentDrive();
  if (!currentDirectory(s.initialDrive, s.initialDirectory, sizeof s.initialDirectory))
    s.initialDirectory[0] = '\0';
}

void launchItem(WindowHandle mainWindow, const char* itemText, char (&program)[kProgramSize],
                char (&rest)[kRestSize]) {
  LaunchState& s = state();
  Settings& settings = zarvo::settings();

  // A run that begins minimized (2, or 7 straight from the profile) launches without
  // activation and hands the focus back afterwards to the window that had it.
  bool minimizedRun = settings.currentMode == kShowMinimized ||
                      settings.currentMode == kShowMinimizedNoActivate;
  s.savedFocus = nullptr;
  if (minimizedRun) {
    settings.currentMode = kShowMinimizedNoActivate;
    s.savedFocus = focusedWindow();
  }

  bool refused = !fitsBuffers(program[0] != '\0', rest);
  if (!refused) {
    Tokenizer tokens;
    copyText(s.token, tokens.nextOrEmpty(rest, kSeparators));
    bool first = true;
    for (;;) {
      int16_t kind = kKindMissing;
      classifyToken(s.token, kind);
      bool tailFits = true;
      if (kind == kKindProgram)
        s.tail = CommandTail{};
      else
        tailFits = buildCommandTail(s.tail, s.token);
      if (program[0] != '\0') {
        uint16_t show = !first && settings.minimizeSecondary != 0
                            ? kShowMinimizedNoActivate
                            : static_cast<uint16_t>(settings.currentMode);
        // The checks above make this hold; should the disk change under us, a program is
        // still never given a cut command line.
        if (tailFits)
          launchProgram(program, s.tail, show);
        else
          refused = true;
      }
      first = false;
      if (kind == kKindProgram) {
        if (!copyText(program, s.token)) {
          program[0] = '\0';
          refused = true;
        }
      } else {
        program[0] = '\0';
      }
      restoreInitialDirectory();
      if (!copyText(s.token, tokens.nextOrEmpty(nullptr, kSeparators))) {
        s.token[0] = '\0';
        refused = true;
      }
      if (s.token[0] == '\0' && program[0] == '\0') break;
    }
  }
  if (refused) report(mainWindow, IDS_TOO_LONG, itemText, kStyleDefault);

  if (minimizedRun) {
    if (s.savedFocus != nullptr) giveFocus(s.savedFocus);
  } else if (settings.minimizeSelf != 0) {
    showWindowAs(mainWindow, kShowMinimizedNoActivate);
  }
  settings.currentMode = settings.configuredMode;
}

}  // namespace zarvo
