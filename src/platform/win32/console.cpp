/*
 * Switches console output to UTF-8 and back: restoreConsole takes what useUtf8Console returned,
 * where 0 means nothing to undo.
 */
#include "platform/console.h"

#include <windows.h>

namespace zarvo {

unsigned useUtf8Console() {
  const UINT previous = GetConsoleOutputCP();
  if (previous == 0 || previous == CP_UTF8) return previous;
  return SetConsoleOutputCP(CP_UTF8) ? previous : 0;
}

void restoreConsole(unsigned codePage) {
  if (codePage != 0 && codePage != CP_UTF8) SetConsoleOutputCP(codePage);
}

}  // namespace zarvo
