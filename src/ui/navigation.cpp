#include "ui/navigation.h"

#include "resource.h"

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

void openSelected(MainWindowState& state) { openSelected(state, viewOf(state)); }

void goBack(MainWindowState& state) { goBack(state, viewOf(state)); }

void openWithMode(MainWindowState& state, uint16_t command) {
  const bool configured = command == CMD_START || command == CMD_START_ELEVATED;
  state.pendingMode = configured ? state.settings.configuredMode
                                 : static_cast<int16_t>(command - CMD_START + kShowNormal);
  state.pendingElevation = command == CMD_START_ELEVATED ? Elevation::RunAs : Elevation::None;
  openSelected(state);
}

}  // namespace zarvo
