// KeepDirectory, on whichever platform the tests link: it goes through platform/dos.h.
#include "fixture.h"
#include "platform/dos.h"

namespace zarvo::fixture {

KeepDirectory::KeepDirectory() : drive_(currentDrive()) {
  char buffer[260];
  currentDirectory(drive_, buffer, sizeof buffer);
  directory_ = buffer;
}

KeepDirectory::~KeepDirectory() {
  selectDrive(drive_);
  changeDirectory(directory_.c_str());
}

}  // namespace zarvo::fixture
