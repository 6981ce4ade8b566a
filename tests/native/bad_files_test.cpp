// The bad menu file table on the stand-in, where it can also see that no file is left
// open and the cursor comes back, whatever the file held.
#include <gtest/gtest.h>

#include "bad_menu_files.h"
#include "fixture.h"
#include "standin/standin.h"

namespace zarvo {
namespace {

TEST(BadMenuFiles, EachHasItsDefinedOutcome) {
  for (const badfiles::BadMenuFile& row : badfiles::badMenuFiles()) {
    standin::reset();
    badfiles::checkBadMenuFile(row, fixture::freshDirectory("bad-files"));
    EXPECT_EQ(standin::openHandles(), 0) << row.name;
    EXPECT_FALSE(standin::waitCursorShown()) << row.name;
    for (const standin::ShownBox& box : standin::shownBoxes())
      EXPECT_EQ(box.style, 0x30) << row.name << ": OK with the exclamation icon";
  }
}

}  // namespace
}  // namespace zarvo
