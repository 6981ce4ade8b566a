// The bad menu file table against the real system: real files and a real list box; and
// what the main window makes of an item text longer than it can hold.
#include <gtest/gtest.h>

#include "bad_menu_files.h"
#include "fixture.h"
#include "recorder_log.h"
#include "reliability_fixture.h"

namespace zarvo {
namespace {

TEST(BadMenuFilesOnWindows, EachHasItsDefinedOutcome) {
  // Under Wine the system's search for a program that exists nowhere takes about 1.5 ms;
  // a row naming thousands of them has its findings checked on the stand-in only.
  for (const badfiles::BadMenuFile& row : badfiles::badMenuFiles())
    badfiles::checkBadMenuFile(row, fixture::freshDirectory("bad-files"), row.items.size() < 1000);
}

class LongItemText : public reliability::ReliabilityTest {};

// The item being opened is held in 40 characters. A longer text must not be looked up cut:
// the cut text may be another item's whole text, which would then run instead.
TEST_F(LongItemText, NeverOpensTheItemItsStartNames) {
  useDirectory("long-item");
  const std::string recorder = recorderAs("rec.exe");
  const std::string shortText(kMaxSelectionText, 'Q');
  const std::string longText = shortText + " and more words";
  fixture::writeFile(menuPath, "[Zarvo]\r\n" + longText + "=" + recorder + " long\r\n" + shortText +
                                   "=" + recorder + " short\r\n");
  create(IDNO);
  ASSERT_EQ(reliability::listItems(list), (std::vector<std::string>{longText, shortText}));

  const int boxes = fixture::boxesShown();
  ASSERT_TRUE(open(longText));
  EXPECT_EQ(fixture::boxesShown(), boxes + 1);
  EXPECT_EQ(fixture::lastBox().text, badfiles::notFound(shortText)) << "names the text it holds";
  EXPECT_TRUE(recorder::waitFor(log, 1, std::chrono::milliseconds(1500)).empty())
      << "opening the long item ran the short one";

  ASSERT_TRUE(open(shortText));
  std::vector<recorder::Record> records = recorder::waitFor(log, 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].args, "SHORT");
}

}  // namespace
}  // namespace zarvo
