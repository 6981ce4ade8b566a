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

// The icon of an item whose first token is `program`, from the plan of its run: a submenu's
// folder; the first program's own icon when the program is found and starts; "cannot open"
// for a refused item, a program not found, a folder, or a file that does not start; none
// when the item names nothing that starts.
RowIcon rowIconOf(const char* program, const LaunchPlan& plan);

// The icon of the item `itemText` of `blockName`, as opening it would find and plan it;
// "cannot open" when it cannot be looked up. Nothing is told and nothing changes, so it
// may run away from the window's thread on its own copies.
RowIcon rowIconFor(MenuFile& menu, const char* blockName, const char* itemText,
                   const Settings& settings, const InitialDirectory& initial);

}  // namespace zarvo
