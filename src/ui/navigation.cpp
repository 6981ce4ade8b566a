/*
 * Runs the navigation's steps on the main window: functions such as loadLevel pass the state on
 * with a view holding the window, its list and callbacks for titles and icons. A callback receives
 * just the window's handle and finds the state again through GWLP_USERDATA. Titles are shown at
 * once or wait in titleSoon for kTitleTimer.
 */
#include "ui/navigation.h"

#include "resource.h"
#include "text/text.h"
#include "ui/modes.h"

namespace zarvo {

namespace {

MainWindowState* stateOf(WindowHandle window) {
  return reinterpret_cast<MainWindowState*>(GetWindowLongPtrA(static_cast<HWND>(window), GWLP_USERDATA));
}

// A title shown now takes the place of one still waiting.
void showWindowTitle(WindowHandle window, const char* title) {
  MainWindowState* state = stateOf(window);
  if (state != nullptr && state->titleSoon[0] != '\0') {
    state->titleSoon[0] = '\0';
    KillTimer(static_cast<HWND>(window), kTitleTimer);
  }
  SetWindowTextA(static_cast<HWND>(window), title);
}

// An empty title is shown at once, since an empty titleSoon means that none waits; so is any title
// when SetTimer fails. A second title within the wait overwrites the first and restarts the same
// timer.
void showWindowTitleSoon(WindowHandle window, const char* title) {
  MainWindowState* state = stateOf(window);
  if (state == nullptr || title[0] == '\0' || SetTimer(static_cast<HWND>(window), kTitleTimer, kTitleSoonMs, nullptr) == 0)
    return showWindowTitle(window, title);
  copyBounded(state->titleSoon, title);  // same size
}

void askForRowIcons(WindowHandle window) {
  if (MainWindowState* state = stateOf(window); state != nullptr) requestRowIcons(*state);
}

NavigationView viewOf(const MainWindowState& state) {
  return {state.window, state.list, showWindowTitle, askForRowIcons, showWindowTitleSoon};
}

}  // namespace

void setTitle(MainWindowState& state, const char* name) {
  char title[kTitleSize];
  titleFor(title, name);
  showWindowTitle(state.window, title);
}

void onTitleTimer(MainWindowState& state) {
  // The timer would repeat until killed. A tick still queued after showWindowTitle cancelled the
  // title finds titleSoon empty and changes nothing.
  KillTimer(state.window, kTitleTimer);
  if (state.titleSoon[0] != '\0') SetWindowTextA(state.window, state.titleSoon);
  state.titleSoon[0] = '\0';
}

bool loadLevel(MainWindowState& state) { return loadLevel(state, viewOf(state)); }

void openSelected(MainWindowState& state) {
  if (findActive(state)) openFindResult(state);
  else openSelected(state, viewOf(state));
}

ShownItem showItemAt(MainWindowState& state, const std::vector<std::string>& blocks, int16_t index,
                     const char* text) {
  return showItemAt(state, viewOf(state), blocks, index, text);
}

void goBack(MainWindowState& state) { goBack(state, viewOf(state)); }

bool followMenuFile(MainWindowState& state) { return followMenuFile(state, viewOf(state)); }

void openWithMode(MainWindowState& state, uint16_t command) {
  state.pendingMode = command == CMD_START_ELEVATED ? state.settings.configuredMode
                                                   : modeOfCommand(command, state.settings.configuredMode);
  // Set on every call, so an elevated start does not carry over to a later plain one.
  state.pendingElevation = command == CMD_START_ELEVATED ? Elevation::RunAs : Elevation::None;
  openSelected(state);
}

}  // namespace zarvo
