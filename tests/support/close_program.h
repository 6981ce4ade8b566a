// Closing a program a test had Zarvo start (the system's Notepad): its window is asked to
// close, and the process is ended if it is still there after a while, so that nothing the
// test started outlives it (a Wine process left running holds the test runner's output).
#pragma once
#include <windows.h>

namespace zarvo::fixture {

inline void closeProgramOf(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  HANDLE process = id != 0 ? OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id) : nullptr;
  PostMessageA(window, WM_CLOSE, 0, 0);
  if (process == nullptr) return;
  if (WaitForSingleObject(process, 3000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
  CloseHandle(process);
}

}  // namespace zarvo::fixture
