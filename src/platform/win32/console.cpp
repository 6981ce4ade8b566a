#include "platform/console.h"

#include <windows.h>

namespace zarvo {

unsigned useUtf8Console() {
  // A process in the legacy code page (its manifest not honoured) writes that code page.
  if (GetACP() != CP_UTF8) return 0;
  const UINT previous = GetConsoleOutputCP();
  if (previous == 0 || previous == CP_UTF8) return previous;
  return SetConsoleOutputCP(CP_UTF8) ? previous : 0;
}

void restoreConsole(unsigned codePage) {
  if (codePage != 0 && codePage != CP_UTF8) SetConsoleOutputCP(codePage);
}

}  // namespace zarvo
