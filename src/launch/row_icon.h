// Which icon a row of the list shows: that of the file its item would start, as the plan of
// the item's run says, so that a row shows what opening it does, and when it cannot.
#pragma once
#include "launch/plan.h"
#include "menufile/limits.h"
#include "menufile/reader.h"
#include "platform/icons.h"
#include "settings/settings.h"

namespace zarvo {

struct RowIcon {
  IconKind kind = IconKind::None;
  char path[kPathSize] = {};  // the file the icon is of; "" for a kind without a file
};

// The icon of an item whose first token is `program`, from the first pass of its run that
// starts or opens something: a submenu's folder; the program's own icon when it is found
// and starts; a document's, shortcut's, folder's or address's by its kind; "cannot open" for
// a refused item, a program or file not found, a program that is a folder or a file that
// does not start; none when the item names nothing at all.
RowIcon rowIconOf(const char* program, const LaunchPlan& plan);

// The icon of the item `itemText` of `blockName`, as opening it would find and plan it;
// "cannot open" when it cannot be looked up. Nothing is told and nothing changes, so it
// may run away from the window's thread on its own copies.
RowIcon rowIconFor(MenuFile& menu, const char* blockName, const char* itemText,
                   const Settings& settings, const InitialDirectory& initial);

}  // namespace zarvo
