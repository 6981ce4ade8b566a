// The mouse cursor.
#pragma once
#include "platform/handles.h"

namespace zarvo {

// Shows the wait (hourglass) cursor and returns the cursor it replaced.
CursorHandle showWaitCursor();

// Shows `cursor` (one returned by showWaitCursor) again.
void restoreCursor(CursorHandle cursor);

}  // namespace zarvo
