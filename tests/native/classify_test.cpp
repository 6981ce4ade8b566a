// Classifying the tokens of a program list against the stand-in's drives.
#include "launch/classify.h"

#include <gtest/gtest.h>

#include <string>

#include "findings.h"
#include "platform/dos.h"
#include "standin/standin.h"
#include "text/text.h"

namespace zarvo {
namespace {

std::string directoryOf(int drive) {
  char buffer[260];
  currentDirectory(drive, buffer, sizeof buffer);
  return buffer;
}

constexpr int kC = 3, kD = 4;

// Drive D current at D:\, drive C's own current directory C:\WINDOWS\SYSTEM, so that every
// drive selection and directory change shows.
void setUpDrives() {
  standin::addDrive('D');
  standin::makeDirectory("C:\\WINDOWS\\PIF");
  standin::makeDirectory("C:\\WINDOWS\\SYSTEM");
  standin::makeDirectory("C:\\WINDOWS\\HID", kAttrDirectory | kAttrHidden);
  standin::makeDirectory("C:\\RO", kAttrDirectory | kAttrReadOnly);
  standin::makeDirectory("C:\\LINK", kAttrDirectory | 0x400);  // a symbolic link, as Wine has it
  standin::makeDirectory("D:\\SYNCED", kAttrDirectory | 0x400000 | 0x80000);  // pinned, online-only
  standin::writeFile("C:\\LABEL", "", kAttrVolumeLabel);
  standin::writeFile("C:\\WINDOWS\\WIN.INI", "");
  standin::writeFile("C:\\AUTOEXEC.BAT", "");
  standin::writeFile("C:\\SITES\\EXAMPLE.COM\\INDEX.HTML", "");
  standin::makeDirectory("D:\\DATA\\SUB");
  standin::writeFile("D:\\DATA\\X.TXT", "");
  changeDirectory("C:\\WINDOWS\\SYSTEM");
  selectDrive(kD);
}

TEST(ClassifyToken, Table) {
  struct Row {
    const char* token;
    const char* after;  // the token as classification leaves it
    TokenKind kind;
    bool result;
    int drive;  // current drive afterwards
    const char* onC;
    const char* onD;
  };
  const char* kCStart = "C:\\WINDOWS\\SYSTEM";
  const Row rows[] = {
      // Plain directory: its drive and itself become current, no text is left.
      {"c:\\windows\\pif", "", TokenKind::Directory, 1, kC, "C:\\WINDOWS\\PIF", "D:\\"},
      {"c:\\windows\\pif\\\\", "", TokenKind::Directory, 1, kC, "C:\\WINDOWS\\PIF", "D:\\"},
      // A file: its drive, and the directory that holds it.
      {"c:\\windows\\win.ini", "C:\\WINDOWS\\WIN.INI", TokenKind::File, 1, kC, "C:\\WINDOWS", "D:\\"},
      // The directory bit decides: directories the system also marks hidden, read-only,
      // as a symbolic link or cloud-synced are directories all the same.
      {"c:\\windows\\hid", "", TokenKind::Directory, 1, kC, "C:\\WINDOWS\\HID", "D:\\"},
      {"c:\\ro\\", "", TokenKind::Directory, 1, kC, "C:\\RO", "D:\\"},
      {"c:\\link", "", TokenKind::Directory, 1, kC, "C:\\LINK", "D:\\"},
      {"d:\\synced", "", TokenKind::Directory, 1, kD, kCStart, "D:\\SYNCED"},
      // A volume label is no directory: a file, whose parent, a root, is not made current.
      {"c:\\label", "C:\\LABEL", TokenKind::File, 1, kC, kCStart, "D:\\"},
      // A file in a root selects the drive and changes no directory.
      {"c:\\autoexec.bat", "C:\\AUTOEXEC.BAT", TokenKind::File, 1, kC, kCStart, "D:\\"},
      // A drive root loses its backslash; "C:" then names drive C's current directory.
      {"c:\\", "", TokenKind::Directory, 1, kC, kCStart, "D:\\"},
      // Missing: upper-cased, trailing backslashes gone, nothing changed.
      {"c:\\windows\\missing\\", "C:\\WINDOWS\\MISSING", TokenKind::Missing, 0, kD, kCStart, "D:\\"},
      {"x:\\nodrive.txt", "X:\\NODRIVE.TXT", TokenKind::Missing, 0, kD, kCStart, "D:\\"},
      {"\\", "", TokenKind::Missing, 0, kD, kCStart, "D:\\"},
      {"", "", TokenKind::Missing, 0, kD, kCStart, "D:\\"},
      // Only a-z are upper-cased.
      {"\xe4rger.txt", "\xe4RGER.TXT", TokenKind::Missing, 0, kD, kCStart, "D:\\"},
      // Programs: a last part ending in .EXE, .COM or .PIF alone decides; nothing is looked
      // up or changed.
      {"calendar.exe", "CALENDAR.EXE", TokenKind::Program, 0, kD, kCStart, "D:\\"},
      {"c:\\windows\\pif\\x.PiF\\", "C:\\WINDOWS\\PIF\\X.PIF\\", TokenKind::Program, 0, kD, kCStart, "D:\\"},
      {"c:x.Com", "C:X.COM", TokenKind::Program, 0, kD, kCStart, "D:\\"},
      {".exe", ".EXE", TokenKind::Program, 0, kD, kCStart, "D:\\"},
      // Named like a program elsewhere: a file, a folder or a missing name.
      {"notes.exercise", "NOTES.EXERCISE", TokenKind::Missing, 0, kD, kCStart, "D:\\"},
      {"a.com.txt", "A.COM.TXT", TokenKind::Missing, 0, kD, kCStart, "D:\\"},
      {"c:\\sites\\example.com\\index.html", "C:\\SITES\\EXAMPLE.COM\\INDEX.HTML", TokenKind::File, 1, kC,
       "C:\\SITES\\EXAMPLE.COM", "D:\\"},
      // The name decides: a folder whose own name ends so is taken for a program.
      {"c:\\sites\\example.com", "C:\\SITES\\EXAMPLE.COM", TokenKind::Program, 0, kD, kCStart, "D:\\"},
      {"exe", "EXE", TokenKind::Missing, 0, kD, kCStart, "D:\\"},
      // A URL names no file and is kept exactly as written.
      {"https://www.example.com/Path.EXE", "https://www.example.com/Path.EXE", TokenKind::Missing, 0, kD,
       kCStart, "D:\\"},
      {"c://windows", "", TokenKind::Directory, 1, kC, "C:\\WINDOWS", "D:\\"},  // a drive, no scheme
      // Another drive: only that drive's directory moves; C keeps its own.
      {"d:\\data\\x.txt", "D:\\DATA\\X.TXT", TokenKind::File, 1, kD, kCStart, "D:\\DATA"},
      {"c:\\windows\\win.ini", "C:\\WINDOWS\\WIN.INI", TokenKind::File, 1, kC, "C:\\WINDOWS", "D:\\"},
      // No drive part: the current drive stays; relative parts follow its directory.
      {"data\\sub", "", TokenKind::Directory, 1, kD, kCStart, "D:\\DATA\\SUB"},
      {"data\\x.txt", "DATA\\X.TXT", TokenKind::File, 1, kD, kCStart, "D:\\DATA"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("token \"") + row.token + "\"");
    standin::reset();
    setUpDrives();
    char token[kTokenSize];
    ASSERT_TRUE(copyWhole(token, row.token));
    TokenKind kind = static_cast<TokenKind>(99);
    EXPECT_EQ(classifyToken(token, kind), row.result);
    EXPECT_EQ(kind, row.kind);
    EXPECT_STREQ(token, row.after);
    EXPECT_EQ(currentDrive(), row.drive);
    EXPECT_EQ(directoryOf(kC), row.onC);
    EXPECT_EQ(directoryOf(kD), row.onD);
  }
}

// The one test of what a directory is, shared by classification, the launch checks and both
// platform layers.
TEST(DirectoryAttributes, TheDirectoryBitDecidesAndAVolumeLabelIsNone) {
  struct Row {
    int32_t attributes;
    bool directory;
  };
  const Row rows[] = {
      {0x10, true},                      // a plain directory
      {0x11, true},  {0x12, true},       // read-only (customised, or no write permission), hidden
      {0x14, true},  {0x30, true},       // system, archive
      {0x17, true},                      // all the DOS bits at once
      {0x410, true},                     // a reparse point: a symbolic link or a junction
      {0x810, true}, {0x2010, true},     // compressed, not content-indexed
      {0x4010, true}, {0x1010, true},    // encrypted, offline
      {0x80010, true}, {0x400010, true},  // pinned, online-only (cloud-synced folders)
      {0x7fffffff, false},               // every bit, the volume label's too
      {0x08, false}, {0x18, false}, {0x418, false},  // a volume label
      {0x00, false}, {0x01, false}, {0x20, false}, {0x80, false}, {0x400, false},  // files
      {-1, false},                       // nothing there
  };
  for (const Row& row : rows) {
    EXPECT_EQ(isDirectoryAttributes(row.attributes), row.directory) << std::hex << row.attributes;
  }
}

TEST(ClassifyToken, LongestTokenDirectoryPart) {
  // 259 characters, the most a token holds: its directory part fits and is used whole.
  std::string directory = "C:\\" + std::string(247, 'A');
  std::string path = directory + "\\FILE.TXT";
  ASSERT_EQ(path.size(), kMaxToken);
  standin::writeFile(path, "");
  char token[kTokenSize];
  ASSERT_TRUE(copyWhole(token, path.c_str()));
  TokenKind kind = TokenKind::Missing;
  EXPECT_TRUE(classifyToken(token, kind));
  EXPECT_EQ(kind, TokenKind::File);
  EXPECT_EQ(directoryOf(kC), directory);
}

TEST(NamesProgram, HasNoSideEffectsAndMatchesClassification) {
  char text[] = "calendar.exe";
  EXPECT_TRUE(namesProgram(text));
  EXPECT_STREQ(text, "calendar.exe") << "the caller's text is not upper-cased";
  EXPECT_TRUE(namesProgram("x.Com"));
  EXPECT_FALSE(namesProgram("c:\\windows"));
  EXPECT_FALSE(namesProgram(""));
}

}  // namespace
}  // namespace zarvo
