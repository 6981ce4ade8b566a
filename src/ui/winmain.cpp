// The program's entry point: register the class, create and show the main window, run the loop.
#include <windows.h>

#include "report/report.h"
#include "ui/main_window.h"
#include "ui/message_loop.h"

namespace {

// Without its window the program can do nothing; say so rather than vanish.
int failToStart() {
  zarvo::report(nullptr, 0, "Zarvo cannot open its window.", zarvo::kMbOk | zarvo::kMbIconHand);
  return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showCommand) {
  // Each Win32 process has its own class table, so previousInstance is always null here.
  if (previousInstance == nullptr && !zarvo::registerMainClass(instance)) return failToStart();
  // The window's state lives as long as the loop runs.
  zarvo::MainWindowState state;
  HWND window = zarvo::createMainWindow(instance, commandLine, state);
  if (window == nullptr) return failToStart();
  HACCEL accelerators = LoadAcceleratorsA(instance, "Zarvo");
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  return zarvo::runMessageLoop(state, accelerators);
}
