// The few window services the launch sequence needs.
#pragma once
#include "platform/handles.h"

namespace zarvo {

// The window that has the keyboard focus, or null.
WindowHandle focusedWindow();
void giveFocus(WindowHandle window);
// Shows `window` with a show command (7: minimized without activation).
void showWindowAs(WindowHandle window, int showCommand);

}  // namespace zarvo
