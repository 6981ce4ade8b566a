// Opening things as the system opens them: ShellExecuteExW, and AssocQueryStringW for the
// program set for a kind. Names cross as UTF-16, so no name is lost to the code page.
#include "platform/shell.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cwchar>
#include <string>

#include "platform/dos.h"
#include "platform/win32/system_text.h"
#include "text/text.h"

namespace zarvo {

namespace {

// The wide form for the shell's ...W calls ("" when the text cannot be converted: such a
// name finds nothing).
std::wstring wide(const char* text) {
  std::wstring units;
  win32::toWide(text, units);
  return units;
}

std::string narrow(const wchar_t* text) {
  std::string result;
  win32::fromWide(text, wcslen(text), result);
  return result;
}

const wchar_t* verbName(ShellVerb verb) { return verb == ShellVerb::RunAs ? L"runas" : L"open"; }

// The scheme of an address ("https"), or "" when `file` is none.
std::wstring schemeOf(const std::wstring& file) {
  const size_t colon = file.find(L"://");
  if (colon == std::wstring::npos || colon < 2) return {};
  for (size_t i = 0; i < colon; ++i)
    if (!iswalnum(file[i]) && file[i] != L'+' && file[i] != L'-' && file[i] != L'.') return {};
  return file.substr(0, colon);
}

// The key AssocQueryStringW reads the kind of `file` from: an address's scheme, a
// folder's class, or a file's ending; "" for a file without one.
std::wstring kindOf(const std::wstring& file) {
  std::wstring scheme = schemeOf(file);
  if (!scheme.empty()) return scheme;
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && isDirectoryAttributes(static_cast<int32_t>(attributes)))
    return L"Folder";
  const size_t last = file.find_last_of(L"\\/:");
  const size_t dot = file.rfind(L'.');
  if (dot == std::wstring::npos || (last != std::wstring::npos && dot < last)) return {};
  return file.substr(dot);
}

// The error code a failed ShellExecuteExW stands for: its last error where it set one,
// else what its old-style instance value says.
int failureOf(const SHELLEXECUTEINFOW& info, DWORD error) {
  const INT_PTR old = reinterpret_cast<INT_PTR>(info.hInstApp);
  // Wine reports a kind without a program as error 31 (SE_ERR_NOASSOC), Windows as 1155.
  if (old == SE_ERR_NOASSOC || old == SE_ERR_ASSOCINCOMPLETE || error == ERROR_NO_ASSOCIATION)
    return kErrorNoAssociation;
  if (error != ERROR_SUCCESS) return static_cast<int>(error);
  switch (old) {
    case SE_ERR_FNF: return kErrorFileNotFound;
    case SE_ERR_PNF: return kErrorPathNotFound;
    case SE_ERR_ACCESSDENIED: return kErrorAccessDenied;
    case SE_ERR_OOM: return kErrorNotEnoughMemory;
    case SE_ERR_SHARE: return kErrorSharingViolation;
    default: return static_cast<int>(ERROR_GEN_FAILURE);
  }
}

}  // namespace

int shellOpen(const char* file, const char* parameters, const char* directory, uint16_t showCommand,
              ShellVerb verb) {
  const std::wstring wideFile = wide(file);
  const std::wstring wideParameters = wide(parameters);
  const std::wstring wideDirectory = wide(directory);
  // Shell extensions (a shortcut's handler among them) may need COM on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info = {};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = verbName(verb);
  info.lpFile = wideFile.c_str();
  info.lpParameters = wideParameters.empty() ? nullptr : wideParameters.c_str();
  info.lpDirectory = wideDirectory.empty() ? nullptr : wideDirectory.c_str();
  info.nShow = showCommand;
  SetLastError(ERROR_SUCCESS);
  const BOOL opened = ShellExecuteExW(&info);
  const DWORD error = opened ? ERROR_SUCCESS : GetLastError();
  if (SUCCEEDED(com)) CoUninitialize();
  if (!opened) return failureOf(info, error);
  // A shortcut, or a document handed to a program already running, may give no process:
  // the system took the request, so it counts as started.
  if (info.hProcess != nullptr) CloseHandle(info.hProcess);
  return 0;
}

bool associatedProgram(const char* file, ShellVerb verb, char* program, size_t size) {
  if (size > 0) program[0] = '\0';
  const std::wstring kind = kindOf(wide(file));
  if (kind.empty()) return false;
  wchar_t found[MAX_PATH * 4];
  DWORD units = sizeof found / sizeof found[0];
  const HRESULT result = AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN | ASSOCF_NOTRUNCATE,
                                           ASSOCSTR_EXECUTABLE, kind.c_str(), verbName(verb), found, &units);
  if (result != S_OK || found[0] == L'\0') return false;
  return copyWhole(program, size, narrow(found).c_str());
}

void systemErrorText(int code, char* buffer, size_t size) {
  if (size > 0) buffer[0] = '\0';
  wchar_t* text = nullptr;
  const DWORD units = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (units == 0 || text == nullptr) return;
  std::string words = narrow(text);
  LocalFree(text);
  // One line: line ends become spaces, and the final full stop and spaces go.
  for (char& c : words)
    if (c == '\r' || c == '\n') c = ' ';
  while (!words.empty() && (words.back() == ' ' || words.back() == '.')) words.pop_back();
  copyForDisplay(buffer, size, words.c_str());
}

}  // namespace zarvo
