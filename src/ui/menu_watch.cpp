#include "ui/menu_watch.h"

#include "ui/find_line.h"
#include "ui/navigation.h"

namespace zarvo {

namespace {

// The menu file's stamp; zeros while it is not there (a save by rename passes through that,
// and a file that is there never has a write time of 0).
FileStamp stampOf(const MainWindowState& state) {
  FileStamp stamp;
  if (!fileStamp(state.menu.record.path, stamp)) stamp = FileStamp{};
  return stamp;
}

}  // namespace

void startFollowing(MainWindowState& state) {
  if (state.menuWatch != kNoWatch || state.menu.nameTooLong) return;
  state.menuStamp = stampOf(state);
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
  const FileStamp now = stampOf(state);
  if (now == state.menuStamp) return;  // another file of the folder
  state.menuStamp = now;
  state.findFollowed = false;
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
  state.menuStamp = stampOf(state);
  // A find in progress runs again on the new file at once; the menu under it is read when
  // the find ends, so that it shows the new file too (the timer goes on until then).
  if (findActive(state)) {
    if (!state.findFollowed) refreshFind(state);
    state.findFollowed = true;
    return;
  }
  KillTimer(state.window, kFollowTimer);
  state.followPending = false;
  state.findFollowed = false;
  followMenuFile(state);
}

}  // namespace zarvo
