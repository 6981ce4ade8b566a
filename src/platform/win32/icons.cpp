#include "platform/icons.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/win32/system_text.h"

namespace zarvo {

namespace {

// The shell's icon for `path`; with `attributes` for a kind named by attributes only (no
// file is read then). The small one up to 16 pixels, the large one above.
HICON shellIcon(const wchar_t* path, DWORD attributes, int size) {
  SHFILEINFOW info = {};
  UINT flags = SHGFI_ICON | (size <= 16 ? SHGFI_SMALLICON : SHGFI_LARGEICON);
  if (attributes != 0) flags |= SHGFI_USEFILEATTRIBUTES;
  if (SHGetFileInfoW(path, attributes, &info, sizeof info, flags) == 0) return nullptr;
  return info.hIcon;
}

HICON programIcon(const wchar_t* path, int size) {
  HICON icon = nullptr;
  UINT id = 0;
  const UINT got = PrivateExtractIconsW(path, 0, size, size, &icon, &id, 1, 0);
  if (got == 1 && got != 0xFFFFFFFF && icon != nullptr) return icon;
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
