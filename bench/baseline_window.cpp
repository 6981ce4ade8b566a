// The floor for start-up and launching: a bare overlapped window whose client area is a list
// box holding the six items of the default top menu, placed as the launcher places its
// window. Given a command line, Enter starts that command line with CreateProcess directly.
#include <windows.h>

namespace {

const char* const kItems[] = {"Windows Write", "Control Panel",     "Pif Editor",
                              "Edit WIN.INI",  "More Applications", "Menu 2"};

HWND list = nullptr;
char command[1024];

LRESULT CALLBACK baselineProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_SIZE:
      if (list) MoveWindow(list, 0, 0, LOWORD(l), HIWORD(l), TRUE);
      return 0;
    case WM_SETFOCUS:
      if (list) SetFocus(list);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, w, l);
}

void launch() {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process = {};
  char line[sizeof command];
  lstrcpynA(line, command, sizeof line);  // CreateProcess may write into its command line
  if (CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  lstrcpynA(command, commandLine, sizeof command);

  WNDCLASSA cls = {};
  cls.style = CS_HREDRAW | CS_VREDRAW;
  cls.lpfnWndProc = baselineProc;
  cls.hInstance = instance;
  cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
  cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  cls.lpszClassName = "ZarvoBaseline";
  if (!RegisterClassA(&cls)) return 0;

  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  HWND window = CreateWindowA("ZarvoBaseline", "Baseline Programs", WS_OVERLAPPEDWINDOW, width / 4,
                              height / 4, width / 2, height / 2, nullptr, nullptr, instance, nullptr);
  RECT client;
  GetClientRect(window, &client);
  list = CreateWindowA("listbox", nullptr, WS_CHILD | WS_VSCROLL | LBS_NOTIFY, 0, 0, client.right,
                       client.bottom, window, reinterpret_cast<HMENU>(100), instance, nullptr);
  for (const char* item : kItems) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  ShowWindow(list, SW_SHOWNOACTIVATE);
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && command[0] != '\0') {
      launch();
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
