// The list follows the menu file: a watch on its folder (set once the window shows), the
// file's stamp to tell its own changes from the folder's others, and a short timer so that
// a burst of changes (a save in several writes, or by rename) is read once.
#pragma once
#include "ui/main_window.h"

namespace zarvo {

// Starts watching the folder of the menu file in use (the one located at start: a new
// "Config File" takes effect at the next start). Nothing when it cannot be watched.
void startFollowing(MainWindowState& state);
void stopFollowing(MainWindowState& state);

// kMsgMenuFolderChanged: the folder changed; a change of the file itself starts the timer.
void onMenuFolderChanged(MainWindowState& state);

// The timer's tick: the shown menu read again (navigation/levels.h, followMenuFile), or
// a find in progress run again on the new file (ui/find_line.h, refreshFind).
void onFollowTimer(MainWindowState& state);

// The timer's id among the window's timers.
constexpr UINT_PTR kFollowTimer = 1;

// How long the file must stay still before it is read, and how long a burst may put the
// read off: the change shows well within a second.
constexpr UINT kFollowQuietMs = 150;
constexpr DWORD kFollowLongestMs = 600;

}  // namespace zarvo
