// The small pictures drawn before each row of the list: what kind of thing a row opens, and
// the icon of a file or a kind at a size. Loading reads files and asks the shell, so it may
// take a while: it is called from the worker thread (platform/worker.h), never from a window's.
#pragma once
#include <cstdint>

namespace zarvo {

// What a row's icon shows.
enum class IconKind : uint8_t {
  None,        // no icon: nothing at all would open
  Program,     // the program's own icon, from its file
  Document,    // the icon of the file's kind, as the shell shows it
  Folder,      // a folder
  Shortcut,    // a shortcut (.lnk), as the shell shows it
  Address,     // a web address
  Submenu,     // a submenu of the menu file: a folder
  CannotOpen,  // the item's program or file is not there, or the item is refused
};

struct IconImageTag;
using IconImage = IconImageTag*;

// The icon of `kind` for `path` (a full path; unused for Submenu and Address), `size` pixels
// square; a program without an icon of its own gets the shell's icon for it. Null when there
// is none, and for None and CannotOpen (the program's own resource). Safe on any thread.
IconImage loadIcon(IconKind kind, const char* path, int size);
void freeIcon(IconImage icon);

}  // namespace zarvo
