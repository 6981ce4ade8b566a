#include "ui/menu_watch.h"

#include "ui/navigation.h"

namespace zarvo {

void startFollowing(MainWindowState& state) {
  if (state.menuWatch != kNoWatch || state.menu.nameTooLong) return;
  state.menuStamp = fileStamp(state.menu.record.path);
  state.menuWatch = watchFolderOf(state.menu.record.path);
}

void stopFollowing(MainWindowState& state) {
  stopWatching(state.menuWatch);
  state.menuWatch = kNoWatch;
  if (state.followPending && state.window != nullptr) KillTimer(state.window, kFollowTimer);
  state.followPending = false;
}

void onMenuFolderChanged(MainWindowState& state) {
  // A watch that cannot go on is closed, or its handle would stay signalled.
  if (!watchAgain(state.menuWatch)) {
    stopWatching(state.menuWatch);
    state.menuWatch = kNoWatch;
  }
  const FileStamp now = fileStamp(state.menu.record.path);
  if (now == state.menuStamp) return;  // another file of the folder
  state.menuStamp = now;
  const DWORD tick = GetTickCount();
  if (!state.followPending) {
    state.followPending = true;
    state.followSince = tick;
  }
  // Each change of a burst puts the read off a little, but never past the longest wait.
  if (tick - state.followSince < kFollowLongestMs)
    SetTimer(state.window, kFollowTimer, kFollowQuietMs, nullptr);
}

void onFollowTimer(MainWindowState& state) {
  // A dialog or message box of Zarvo's is up: the list is read once it has closed.
  if (!IsWindowEnabled(state.window)) return;
  KillTimer(state.window, kFollowTimer);
  state.followPending = false;
  state.menuStamp = fileStamp(state.menu.record.path);
  if (followMenuFile(state)) afterMenuFileFollowed(state);
}

void afterMenuFileFollowed(MainWindowState&) {
  // Nothing more to do while there is no find in progress: the list was read again.
}

}  // namespace zarvo
