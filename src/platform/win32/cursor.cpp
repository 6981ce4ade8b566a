#include "platform/cursor.h"

#include <windows.h>

namespace zarvo {

CursorHandle showWaitCursor() { return SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

void restoreCursor(CursorHandle cursor) { SetCursor(static_cast<HCURSOR>(cursor)); }

}  // namespace zarvo
