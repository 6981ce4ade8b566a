// Opaque handles the window-free code passes around. On Windows each is the
// corresponding HWND or HCURSOR; the test stand-in gives them its own meaning.
#pragma once

namespace zarvo {

using WindowHandle = void*;  // a window (owner of message boxes, the main window)
using ListHandle = void*;    // the main window's list box
using CursorHandle = void*;  // a mouse cursor

}  // namespace zarvo
