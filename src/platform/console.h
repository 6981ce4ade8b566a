// The console a console program writes to.
#pragma once

namespace zarvo {

// Sets the console's output code page to UTF-8 and returns the one it had (0 when there
// is no console to set, as when the output goes to a file or a pipe only).
unsigned useUtf8Console();

// Puts back the code page useUtf8Console returned (nothing for 0).
void restoreConsole(unsigned codePage);

}  // namespace zarvo
