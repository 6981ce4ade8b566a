// The rules of a path, as the system reads one, worked out without asking it.
#include "path/path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zarvo {
namespace {

// Runs tables of literal paths through the path functions, so a new rule is added as a row and not
// as code. The first three tests cover reading and joining paths, the fourth the length limit, and
// the last two the forming of a full path from a base. Functions that write to a buffer are held
// to one contract: the whole result, or false and an empty string.
TEST(PathRules, DrivesNetworkNamesAndSeparators) {
  struct Row {
    const char* path;
    // Counted from 1 for A in either letter case; 0 means no drive. The rows with @, [, ` and {
    // use the characters just outside A-Z and a-z, where a range check that is off by one would
    // show.
    int drive;
    // Two leading separators make a network path, whichever way each of them leans.
    bool network;
    bool separator;
  };
  const Row rows[] = {
      {"C:\\WORK", 3, false, true},   {"c:x", 3, false, false},     {"z:", 26, false, false},
      {"A:/", 1, false, true},         {"1:\\X", 0, false, true},   {"@:X", 0, false, false},
      {"[:X", 0, false, false},        {"`:X", 0, false, false},    {"{:X", 0, false, false},
      {"C", 0, false, false},          {"", 0, false, false},       {"\\\\S\\H", 0, true, true},
      {"//S/H", 0, true, true},        {"\\/S", 0, true, true},     {"\\X", 0, false, true},
      {"NOTES.TXT", 0, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(driveOfPath(row.path), row.drive);
    EXPECT_EQ(isNetworkPath(row.path), row.network);
    EXPECT_EQ(hasSeparator(row.path), row.separator);
  }
  EXPECT_EQ(driveOfPath(nullptr), 0);
  EXPECT_FALSE(isNetworkPath(nullptr));
  for (int drive = 1; drive <= kDriveCount; ++drive) {
    EXPECT_EQ(driveNumber(driveLetter(drive)), drive);
    // Shifts the capital to its small letter: for drive 3, 'C' - 'A' + 'a' is 'c', which must also
    // give 3. The sum is an int, hence the cast.
    EXPECT_EQ(driveNumber(static_cast<char>(driveLetter(drive) - 'A' + 'a')), drive);
  }
  EXPECT_EQ(driveRoot(3), "C:\\");
  EXPECT_EQ(driveRoot(26), "Z:\\");
  EXPECT_FALSE(isDriveNumber(0));
  EXPECT_FALSE(isDriveNumber(27));
  EXPECT_FALSE(isDriveNumber(-64));
}

TEST(PathRules, TheNameTheFolderAndTrailingSeparators) {
  struct Row {
    const char* path;
    const char* name;      // from nameOffset
    const char* folder;    // the first folderLength bytes
    const char* trimmed;   // without trailing separators
  };
  const Row rows[] = {
      {"C:\\DIR\\X.EXE", "X.EXE", "C:\\DIR", "C:\\DIR\\X.EXE"},
      {"C:\\X.EXE", "X.EXE", "C:\\", "C:\\X.EXE"},
      {"C:X.EXE", "X.EXE", "C:", "C:X.EXE"},
      {"\\X", "X", "\\", "\\X"},
      {"X", "X", "", "X"},
      {"DIR/SUB/X", "X", "DIR/SUB", "DIR/SUB/X"},
      {"\\\\S\\H\\X", "X", "\\\\S\\H", "\\\\S\\H\\X"},
      {"C:\\DIR\\\\", "", "C:\\DIR\\", "C:\\DIR"},
      {"C:\\", "", "C:\\", "C:\\"},
      {"C:\\\\/", "", "C:\\\\", "C:\\"},
      {"\\", "", "\\", "\\"},
      {"\\\\S\\H\\", "", "\\\\S\\H", "\\\\S\\H"},
      {"", "", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_STREQ(row.path + nameOffset(row.path), row.name);
    EXPECT_EQ(std::string(row.path, folderLength(row.path)), row.folder);
    EXPECT_EQ(std::string(row.path, lengthWithoutTrailingSeparators(row.path, std::strlen(row.path))),
              row.trimmed);
  }
}

TEST(PathRules, JoiningAFolderAndAName) {
  struct Row {
    const char* folder;
    const char* name;
    const char* joined;
    const char* why;
  };
  const Row rows[] = {
      {"C:\\DIR", "X", "C:\\DIR\\X", ""},
      {"C:\\", "X", "C:\\X", ""},
      {"C:\\DIR/", "X", "C:\\DIR/X", ""},
      {"C:", "\\DIR\\X", "C:\\DIR\\X", "a rooted name takes no second separator"},
      {"C:", "X", "C:\\X", ""},
      {"", "X", "X", ""},
      {"C:\\DIR", "", "C:\\DIR\\", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.folder) + " + " + row.name);
    EXPECT_EQ(joinPath(row.folder, row.name), row.joined) << row.why;
    // Into a buffer: the same, whole when it fits exactly, refused one byte short.
    const size_t fits = std::strlen(row.joined) + 1;
    char out[32];
    EXPECT_TRUE(joinPath(row.folder, row.name, out, fits));
    EXPECT_STREQ(out, row.joined);
    // The buffer still holds the joined path from the call before, so the empty string checked
    // next shows that a refusal clears it.
    EXPECT_FALSE(joinPath(row.folder, row.name, out, fits - 1));
    EXPECT_STREQ(out, "");
  }
}

TEST(PathRules, TheLimitIsCountedInUtf16Units) {
  const std::string nihon = "\xE6\x97\xA5";  // three bytes, one unit
  const std::string emoji = "\xF0\x9F\x98\x80";  // four bytes, two units
  std::string longest;
  for (size_t i = 0; i < kMaxPath; ++i) longest += nihon;
  EXPECT_EQ(nameUnits(longest.c_str()), kMaxPath);
  EXPECT_TRUE(pathFits(longest.c_str())) << "777 bytes, 259 units";
  // One ASCII letter more makes 260 units, one past the limit.
  EXPECT_FALSE(pathFits((longest + "x").c_str()));
  std::string pairs;
  // 130 characters in 520 bytes, yet 260 units: counting characters would wrongly let this
  // through.
  for (size_t i = 0; i < 130; ++i) pairs += emoji;
  EXPECT_EQ(nameUnits(pairs.c_str()), 260u);
  EXPECT_FALSE(pathFits(pairs.c_str()));
  EXPECT_FALSE(pathFits(nullptr));
  // Every path that fits, fits its buffer.
  std::string widest;
  // 129 pairs make 258 units in 516 bytes. Three-byte characters cost more per unit, so the 777
  // bytes of the other string are the larger demand on kPathSize; the strict comparison leaves
  // room for the terminator.
  for (size_t i = 0; i < kMaxPath / 2; ++i) widest += emoji;
  EXPECT_LT(widest.size(), kPathSize);
  EXPECT_LT(longest.size(), kPathSize);
}

TEST(FullPath, FormsPathsAsTheSystemDoes) {
  struct Row {
    const char* base;
    const char* path;
    const char* full;  // "" when refused
  };
  const Row rows[] = {
      {"C:\\WORK", "NOTES", "C:\\WORK\\NOTES"},
      {"C:\\WORK", "notes\\todo.txt", "C:\\WORK\\notes\\todo.txt"},
      {"C:\\WORK", "..\\X", "C:\\X"},
      {"C:\\WORK", "..\\..\\..", "C:\\"},
      {"C:\\", "A/B//C\\", "C:\\A\\B\\C"},
      {"C:\\WORK", ".\\.\\A\\.", "C:\\WORK\\A"},
      {"C:\\WORK", "\\WINDOWS", "C:\\WINDOWS"},
      {"C:\\WORK", "D:\\DATA\\..\\X", "D:\\X"},
      {"D:\\DATA", "D:SUB", "D:\\DATA\\SUB"},  // drive-relative, from D's directory
      {"C:\\WORK", "\\\\SERVER\\SHARE\\DOCS\\..", "\\\\SERVER\\SHARE"},
      {"\\\\SERVER\\SHARE\\DOCS", "A", "\\\\SERVER\\SHARE\\DOCS\\A"},
      {"\\\\SERVER\\SHARE\\DOCS", "\\X", "\\\\SERVER\\SHARE\\X"},
      {"\\\\SERVER\\SHARE", "..", "\\\\SERVER\\SHARE"},
      {"WORK", "A", ""},  // the base is no full path
      {"C:\\WORK", "\\\\SERVER", ""},
      {"C:\\WORK", "D:X", ""},  // D's directory must be the base
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.base) + " + " + row.path);
    char out[64];
    // Filled with a nonzero byte, so that an empty result must have been written by the call.
    std::memset(out, 0xcc, sizeof out);
    EXPECT_EQ(fullPathFrom(row.base, row.path, out), row.full[0] != '\0');
    EXPECT_STREQ(out, row.full);
  }
  char small[8];
  // The full path C:\ABCDEFGH would take 12 bytes with its terminator, and 8 are given.
  EXPECT_FALSE(fullPathFrom("C:\\", "ABCDEFGH", small)) << "never cut";
  EXPECT_STREQ(small, "");
}

TEST(FullPath, IsFormedWholeInTheRoomGivenOrNotAtAll) {
  struct Row {
    const char* base;
    const char* path;
    const char* full;
  };
  const Row rows[] = {
      {"C:\\", "", "C:\\"},  // the root alone
      {"C:\\WORK", "A", "C:\\WORK\\A"},
      {"\\\\S\\H", "A", "\\\\S\\H\\A"},
      {"C:\\", "//S/H/A", "\\\\S\\H\\A"},  // the root's separators as the system writes them
      {"C:\\WORK", "c:/A", "c:\\A"},
      // Written far longer than the room, and within it once ".." has taken its parts away.
      {"C:\\WORK", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\\..\\B", "C:\\WORK\\B"},
      {"C:\\WORK", "..\\..\\BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB\\..\\..\\C", "C:\\C"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.base) + " + " + row.path);
    // The room is measured on the finished path, not on the text it is formed from: C:\WORK\B
    // needs 10 bytes, however long the part that ".." removes.
    const size_t fits = std::strlen(row.full) + 1;
    char out[64];
    std::memset(out, 0xcc, sizeof out);
    EXPECT_TRUE(fullPathFrom(row.base, row.path, out, fits));
    EXPECT_STREQ(out, row.full);
    // Filled again because the successful call left its terminator at out[fits - 1], the very byte
    // checked below.
    std::memset(out, 0xcc, sizeof out);
    EXPECT_FALSE(fullPathFrom(row.base, row.path, out, fits - 1)) << "one byte short";
    EXPECT_STREQ(out, "");
    // With fits - 1 bytes given, this is the first byte outside the room. The cast is needed
    // because plain char may be signed, and 0xcc would then compare as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(out[fits - 1]), 0xccu) << "nothing written past the room";
  }
}

}  // namespace
}  // namespace zarvo
