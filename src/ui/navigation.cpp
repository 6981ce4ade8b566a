#include "ui/navigation.h"

#include "resource.h"
#include "ui/modes.h"

namespace zarvo {

namespace {

void showWindowTitle(WindowHandle window, const char* title) {
  SetWindowTextA(static_cast<HWND>(window), title);
}

void askForRowIcons(WindowHandle window) {
  auto* state = reinterpret_cast<MainWindowState*>(GetWindowLongPtrA(static_cast<HWND>(window), GWLP_USERDATA));
  if (state != nullptr) requestRowIcons(*state);
}

NavigationView viewOf(const MainWindowState& state) {
  return {state.window, state.list, showWindowTitle, askForRowIcons};
}

}  // namespace

void setTitle(MainWindowState& state, const char* name) {
  char title[kTitleSize];
  titleFor(title, name);
  showWindowTitle(state.window, title);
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
  state.pendingElevation = command == CMD_START_ELEVATED ? Elevation::RunAs : Elevation::None;
  openSelected(state);
}

}  // namespace zarvo
