#include "launch/sequence.h"

#include "launch/classify.h"
#include "launch/launch.h"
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

// Whether every token of `rest` can be launched as written: a token over 127 characters,
// a program over 67, or an argument taken as command line over 79 would have to be cut,
// and a cut name runs some other program or opens some other file. Works on a copy and
// asks the system only for attributes, so nothing changes.
bool fitsBuffers(bool firstTakesArgument, const char* rest) {
  char copy[kRestSize];
  copyBounded(copy, rest);  // same size
  Tokenizer tokens;
  bool pending = firstTakesArgument;  // whether a program waits for this token
  for (char* t = tokens.next(copy, kSeparators); t != nullptr; t = tokens.next(nullptr, kSeparators)) {
    char token[kTokenSize];
    if (!copyWhole(token, t)) return false;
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

InitialDirectory saveInitialDirectory() {
  InitialDirectory initial;
  initial.drive = currentDrive();
  if (!currentDirectory(initial.drive, initial.directory, sizeof initial.directory))
    initial.directory[0] = '\0';
  return initial;
}

void launchItem(WindowHandle mainWindow, const Settings& settings, int16_t mode,
                const InitialDirectory& initial, const char* itemText,
                char (&program)[kProgramSize], char (&rest)[kRestSize]) {
  // A run that begins minimized (2, or 7 straight from the profile) launches without
  // activation and hands the focus back afterwards to the window that had it.
  const bool minimizedRun = mode == kShowMinimized || mode == kShowMinimizedNoActivate;
  WindowHandle savedFocus = nullptr;
  if (minimizedRun) {
    mode = kShowMinimizedNoActivate;
    savedFocus = focusedWindow();
  }

  bool refused = !fitsBuffers(program[0] != '\0', rest);
  if (!refused) {
    Tokenizer tokens;
    char token[kTokenSize];
    CommandTail tail;
    // The checks above make every copy here fit; one that does not is refused, never cut.
    if (!copyWhole(token, tokens.nextOrEmpty(rest, kSeparators))) refused = true;
    bool first = true;
    for (;;) {
      TokenKind kind = TokenKind::Missing;
      classifyToken(token, kind);
      bool tailFits = true;
      if (kind == TokenKind::Program)
        tail = CommandTail{};
      else
        tailFits = buildCommandTail(tail, token);
      if (program[0] != '\0') {
        uint16_t show = !first && settings.minimizeSecondary != 0
                            ? kShowMinimizedNoActivate
                            : static_cast<uint16_t>(mode);
        // The checks above make this hold; should the disk change under us, a program is
        // still never given a cut command line.
        if (tailFits)
          launchProgram(program, tail, show);
        else
          refused = true;
      }
      first = false;
      if (kind == TokenKind::Program) {
        if (!copyWhole(program, token)) refused = true;
      } else {
        program[0] = '\0';
      }
      restoreInitialDirectory(initial);
      if (!copyWhole(token, tokens.nextOrEmpty(nullptr, kSeparators))) refused = true;
      if (token[0] == '\0' && program[0] == '\0') break;
    }
  }
  if (refused) report(mainWindow, IDS_TOO_LONG, itemText, kStyleNotice);

  if (minimizedRun) {
    if (savedFocus != nullptr) giveFocus(savedFocus);
  } else if (settings.minimizeSelf != 0) {
    showWindowAs(mainWindow, kShowMinimizedNoActivate);
  }
}

}  // namespace zarvo
