// Finding the menu file at start-up, and creating it on first run.
#pragma once
#include "platform/handles.h"

namespace zarvo {

// Reads "Config File" (default "zarvo.ini"), records the full path of the file found in
// menuFile(); if it is missing, offers to create it with the default contents. Runs once
// per program run; tells the user of every problem itself.
void locateMenuFile(WindowHandle owner);

}  // namespace zarvo
