// The few window services the launch sequence needs.
#pragma once
#include <cstdint>

#include "platform/handles.h"

namespace zarvo {

// Show commands (the system's own values).
constexpr int16_t kShowNormal = 1;
constexpr int16_t kShowMinimized = 2;
constexpr int16_t kShowMaximized = 3;
constexpr int16_t kShowShown = 5;
constexpr int16_t kShowMinimizedNoActivate = 7;

// The window that has the keyboard focus, or null.
WindowHandle focusedWindow();
void giveFocus(WindowHandle window);
// Shows `window` with a show command (kShow…).
void showWindowAs(WindowHandle window, int showCommand);

}  // namespace zarvo
