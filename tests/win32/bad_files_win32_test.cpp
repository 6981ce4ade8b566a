// The bad menu file table against the real system: real files and a real list box.
#include <gtest/gtest.h>

#include "bad_menu_files.h"
#include "fixture.h"

namespace zarvo {
namespace {

TEST(BadMenuFilesOnWindows, EachHasItsDefinedOutcome) {
  for (const badfiles::BadMenuFile& row : badfiles::badMenuFiles())
    badfiles::checkBadMenuFile(row, fixture::freshDirectory("bad-files"));
}

}  // namespace
}  // namespace zarvo
