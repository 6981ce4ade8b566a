/*
 * Turns an item's planned run into one icon. rowIconFor looks the item up and plans it; rowIconOf
 * then walks the passes, and the first that starts something decides the row.
 */
#include "launch/row_icon.h"

#include "menufile/limits.h"
#include "platform/executable.h"
#include "platform/string_ops.h"
#include "text/text.h"

namespace zarvo {

namespace {

RowIcon iconOf(IconKind kind, const char* path = "") {
  RowIcon icon;
  icon.kind = kind;
  copyBounded(icon.path, path);  // a full path from the plan: same size
  return icon;
}

}  // namespace

RowIcon rowIconOf(const char* program, const LaunchPlan& plan) {
  if (compareText(program, kSubmenuMarker) == 0) return iconOf(IconKind::Submenu);
  // A refused item starts nothing at all.
  if (plan.refused()) return iconOf(IconKind::CannotOpen);
  // With a first program not found and a second one found, the row still shows "cannot open": the
  // second pass is never reached.
  for (const LaunchPass& pass : plan.passes) {
    if (!pass.starts()) continue;
    if (pass.search != Search::Found) return iconOf(IconKind::CannotOpen);
    switch (pass.kind) {
      // Leaves the switch, not the loop: a program's file has yet to be examined below.
      case PassKind::Program: break;
      case PassKind::Document: return iconOf(IconKind::Document, pass.application);
      case PassKind::Shortcut: return iconOf(IconKind::Shortcut, pass.application);
      case PassKind::Folder: return iconOf(IconKind::Folder, pass.application);
      case PassKind::Address: return iconOf(IconKind::Address, pass.application);
    }
    // Found means only that a file of that name exists, so whether it can start is asked here.
    switch (startableAs(pass.application)) {
      case Startable::Program: return iconOf(IconKind::Program, pass.application);
      // A batch file has no icon of its own: the shell's for its kind.
      case Startable::CommandFile: return iconOf(IconKind::Document, pass.application);
      case Startable::NotProgram:
      case Startable::Folder:
      case Startable::Missing: return iconOf(IconKind::CannotOpen);
    }
  }
  // Reached when no pass names a program, as for an empty value.
  return iconOf(IconKind::None);
}

RowIcon rowIconFor(MenuFile& menu, const char* blockName, const char* itemText,
                   const Settings& settings, const InitialDirectory& initial) {
  char program[kProgramSize];
  char rest[kRestSize];
  if (lookupEntry(menu, blockName, itemText, program, rest) != EntryLookup::Found)
    return iconOf(IconKind::CannotOpen);
  // Tested before planning, so that a submenu's marker is never planned as a program.
  if (compareText(program, kSubmenuMarker) == 0) return iconOf(IconKind::Submenu);
  return rowIconOf(program, planLaunch(settings, settings.configuredMode, initial, program, rest));
}

}  // namespace zarvo
