#include "platform/icons.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/late_bound.h"
#include "platform/win32/system_text.h"

namespace zarvo {

namespace {

// The icon at `index` of the file `path` (a negative index is a resource id), `size` pixels
// square; null when it has none.
HICON fileIcon(const wchar_t* path, int index, int size) {
  HICON icon = nullptr;
  UINT id = 0;
  const UINT got = PrivateExtractIconsW(path, index, size, size, &icon, &id, 1, 0);
  return got == 1 && icon != nullptr ? icon : nullptr;
}

// The shell's icon for `path`; with `attributes` for a kind named by attributes only (no
// file is read then). Taken from the file and index the shell names for it where it names
// one: the shell's own icon call builds its image lists of every size in the process (4.4 MiB
// under Wine, measured), and under Wine, which copies the launcher's memory map to start a
// program, every program started afterwards starts slower for it. A kind the shell draws
// without naming a file, such as a handler's, comes from the shell's icon call: the small
// one up to 16 pixels, the large one above.
HICON shellIcon(const wchar_t* path, DWORD attributes, int size) {
  const UINT byAttributes = attributes != 0 ? SHGFI_USEFILEATTRIBUTES : 0;
  SHFILEINFOW info = {};
  if (SHGetFileInfoW(path, attributes, &info, sizeof info, SHGFI_ICONLOCATION | byAttributes) != 0 &&
      info.szDisplayName[0] != L'\0')
    if (HICON icon = fileIcon(info.szDisplayName, info.iIcon, size); icon != nullptr) return icon;
  info = {};
  const UINT flags = SHGFI_ICON | (size <= 16 ? SHGFI_SMALLICON : SHGFI_LARGEICON) | byAttributes;
  if (SHGetFileInfoW(path, attributes, &info, sizeof info, flags) == 0) return nullptr;
  return info.hIcon;
}

// The shell's icon for programs, from the file and index it names (Windows Vista on).
HICON stockProgramIcon(int size) {
  using StockIconInfoCall = HRESULT(WINAPI*)(SHSTOCKICONID, UINT, SHSTOCKICONINFO*);
  const auto stockIconInfo = lateBound<StockIconInfoCall>("shell32.dll", "SHGetStockIconInfo");
  SHSTOCKICONINFO info = {};
  info.cbSize = sizeof info;
  if (stockIconInfo == nullptr || FAILED(stockIconInfo(SIID_APPLICATION, SHGSI_ICONLOCATION, &info)) ||
      info.szPath[0] == L'\0')
    return nullptr;
  return fileIcon(info.szPath, info.iIcon, size);
}

// A program's own icon; one without gets the shell's icon for programs, as the shell shows it.
HICON programIcon(const wchar_t* path, int size) {
  if (HICON icon = fileIcon(path, 0, size); icon != nullptr) return icon;
  if (HICON icon = stockProgramIcon(size); icon != nullptr) return icon;
  return shellIcon(path, 0, size);
}

}  // namespace

IconImage loadIcon(IconKind kind, const char* path, int size) {
  // A path that cannot be converted stays empty: such a name finds nothing.
  std::wstring widePath;
  win32::toWide(path, widePath);
  HICON icon = nullptr;
  switch (kind) {
    case IconKind::None:
    case IconKind::CannotOpen:  // the program's own resource: the window loads it
      break;
    case IconKind::Program:
      icon = programIcon(widePath.c_str(), size);
      break;
    case IconKind::Document:
    case IconKind::Shortcut:
      icon = shellIcon(widePath.c_str(), 0, size);
      break;
    case IconKind::Address:
      // The kind of a saved address, asked by attributes: no file is read.
      icon = shellIcon(L"address.url", FILE_ATTRIBUTE_NORMAL, size);
      break;
    case IconKind::Folder:
      icon = shellIcon(widePath.c_str(), 0, size);
      if (icon != nullptr) break;
      [[fallthrough]];
    case IconKind::Submenu:
      icon = shellIcon(L"folder", FILE_ATTRIBUTE_DIRECTORY, size);
      break;
  }
  return reinterpret_cast<IconImage>(icon);
}

void freeIcon(IconImage icon) {
  if (icon != nullptr) DestroyIcon(reinterpret_cast<HICON>(icon));
}

}  // namespace zarvo
