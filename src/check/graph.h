// The graph of submenus: how deep each block lies along the paths that reach it, and the
// submenus that lead round.
#pragma once
#include "check/walk.h"

namespace zarvo::check {

void checkGraph(const Walk& walk, Report& report);

}  // namespace zarvo::check
