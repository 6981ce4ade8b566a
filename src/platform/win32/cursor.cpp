#include "platform/cursor.h"

#include <windows.h>

namespace zarvo {

CursorHandle showWaitCursor() {
  // The system's wait cursor is one shared handle; looking it up costs more than showing it.
  static const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  return SetCursor(wait);
}

void restoreCursor(CursorHandle cursor) { SetCursor(static_cast<HCURSOR>(cursor)); }

}  // namespace zarvo
