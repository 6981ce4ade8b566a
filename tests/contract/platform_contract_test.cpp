// One source, built into both test tiers: the stand-in (host) and Win32 under Wine must
// answer these the same way, so the host tests can trust the stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "findings.h"
#include "fixture.h"
#include "launch/classify.h"
#include "launch/search.h"
#include "menufile/limits.h"
#include "platform/codepage.h"
#include "platform/dos.h"
#include "platform/environment.h"
#include "platform/executable.h"
#include "platform/files.h"
#include "platform/fold.h"
#include "platform/listbox.h"
#include "platform/profile.h"
#include "platform/search.h"
#include "platform/shell.h"
#include "platform/string_ops.h"
#include "platform/watch.h"

namespace zarvo {
namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Folding for the find, in scripts of one to four bytes a character: letter case, accents
// (also on Greek and Cyrillic letters) and widths go; spaces, digits and what has no
// folding stay.
TEST(PlatformContract, FoldingForFindIgnoresCaseAccentsAndWidths) {
  struct Case {
    const char* text;
    const char* folded;
  };
  const Case cases[] = {
      {"Media Player 2", "media player 2"},
      {"J\xC3\xBCrgens Notizen", "jurgens notizen"},                  // Jürgens
      {"\xC3\x89t\xC3\xA9", "ete"},                                  // Été
      {"\xC3\x85ngstr\xC3\xB6m", "angstrom"},                        // Ångström
      {"\xEF\xBC\xBA\xEF\xBD\x81\xEF\xBD\x92", "zar"},           // full-width Ｚａｒ
      {"\xEF\xBC\xAD\xE3\x80\x80\xEF\xBC\xB0", "m p"},           // Ｍ, ideographic space, Ｐ
      {"\xCE\x88\xCE\xB3\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xB1",  // Έγγραφα
       "\xCE\xB5\xCE\xB3\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xB1"},
      {"\xD0\x99\xD0\x9E\xD0\x9B\xD0\x90", "\xD0\xB8\xD0\xBE\xD0\xBB\xD0\xB0"},  // ЙОЛА -> иола
      {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E Edit", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E edit"},
      {"\xF0\xA0\x80\x8B Notes", "\xF0\xA0\x80\x8B notes"},       // U+2000B, four bytes
      {"e\xCC\x81t\xC3\xA9", "ete"},                                 // a combining accent
      {"", ""},
  };
  for (const Case& c : cases) {
    char out[64];
    std::memset(out, 0xcc, sizeof out);
    const int length = foldForFind(c.text, static_cast<int>(std::strlen(c.text)), out, sizeof out);
    ASSERT_GE(length, 0) << c.text;
    ASSERT_LT(length, static_cast<int>(sizeof out)) << c.text;
    EXPECT_EQ(std::string(out), c.folded) << c.text;
    EXPECT_EQ(length, static_cast<int>(std::strlen(c.folded))) << c.text;
  }
  // Too small a buffer: the length needed, and nothing written past it.
  char small[4];
  std::memset(small, 0xcc, sizeof small);
  EXPECT_EQ(foldForFind("Media", 5, small, 3), 5);
  EXPECT_EQ(static_cast<unsigned char>(small[3]), 0xcc);
}

// The stamp that tells the find the menu file changed: the same while the file is not
// written, another once it is written to another size; none for a missing file.
TEST(PlatformContract, FileStampFollowsWrites) {
  std::string dir = fixture::freshDirectory("contract-stamp");
  const std::string path = dir + "\\Menu.ini";
  fixture::writeFile(path, "[Zarvo]\r\n");
  FileStamp first, again, later;
  ASSERT_TRUE(fileStamp(path.c_str(), first));
  EXPECT_EQ(first.size, 9u);
  ASSERT_TRUE(fileStamp(path.c_str(), again));
  EXPECT_EQ(first, again);
  fixture::writeFile(path, "[Zarvo]\r\nA=B\r\n");
  ASSERT_TRUE(fileStamp(path.c_str(), later));
  EXPECT_EQ(later.size, 14u);
  EXPECT_NE(first, later);
  EXPECT_FALSE(fileStamp((dir + "\\Missing.ini").c_str(), later));
  EXPECT_FALSE(fileStamp(dir.c_str(), later));  // a folder is no file
}

TEST(PlatformContract, OpenFileRecordsTheFullPathAndReopensIt) {
  fixture::KeepDirectory keep;
  std::string dir = fixture::freshDirectory("contract-open");
  fixture::writeFile(dir + "\\Menu.ini", "abc\r\ndef\r\n");
  selectDrive(3);
  ASSERT_EQ(changeDirectory(dir.c_str()), 0);

  FileRecord record;
  ASSERT_GE(openFile("Menu.ini", record, kOfExist), 0);
  EXPECT_EQ(upper(record.path), upper(dir + "\\Menu.ini"));

  // The record still finds the file after the current directory has moved away.
  ASSERT_EQ(changeDirectory("C:\\"), 0);
  int file = openFile("ignored-name", record, kOfReopen | kOfRead);
  ASSERT_NE(file, kFileError);
  char buffer[16] = {};
  EXPECT_EQ(readFile(file, buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "abc\r");
  EXPECT_EQ(seekFile(file, -2, 1), 2);
  EXPECT_EQ(readFile(file, buffer, 16), 8);
  EXPECT_EQ(readFile(file, buffer, 16), 0) << "0 at the end of the file";
  closeFile(file);
}

TEST(PlatformContract, MissingFilesAndDirectoriesAreNotOpened) {
  std::string dir = fixture::freshDirectory("contract-missing");
  FileRecord record;
  EXPECT_EQ(openFile((dir + "\\nothing.ini").c_str(), record, kOfExist), kFileError);
  EXPECT_EQ(record.errorCode, 2);
  EXPECT_EQ(openFile(dir.c_str(), record, kOfRead), kFileError) << "a directory is not a file";
  EXPECT_EQ(openFile((dir + "\\no\\such\\dir\\x.ini").c_str(), record, kOfCreate | kOfWrite),
            kFileError);
}

TEST(PlatformContract, CreateWritesAndDeleteRemoves) {
  std::string dir = fixture::freshDirectory("contract-create");
  std::string path = dir + "\\new.ini";
  FileRecord record;
  int file = openFile(path.c_str(), record, kOfCreate | kOfWrite);
  ASSERT_NE(file, kFileError);
  EXPECT_EQ(upper(record.path), upper(path));
  EXPECT_EQ(writeFile(file, "hello", 5), 5);
  closeFile(file);
  EXPECT_EQ(fixture::readFile(path), "hello");

  file = openFile(path.c_str(), record, kOfCreate | kOfWrite);  // creating again truncates
  ASSERT_NE(file, kFileError);
  closeFile(file);
  EXPECT_EQ(fixture::readFile(path), "");

  EXPECT_NE(openFile(path.c_str(), record, kOfDelete), kFileError);
  EXPECT_FALSE(fixture::exists(path));
}

TEST(PlatformContract, AttributesOfFilesAndDirectories) {
  std::string dir = fixture::freshDirectory("contract-attributes");
  fixture::writeFile(dir + "\\file.txt", "x");
  fixture::makeDirectory(dir + "\\plain");
  fixture::makeDirectory(dir + "\\hidden");
  // Hidden and system attributes of directories are kept by Wine; read-only ones are not.
  fixture::setAttributes(dir + "\\hidden", kAttrDirectory | kAttrHidden);

  EXPECT_EQ(fileAttributes((dir + "\\plain").c_str()), kAttrDirectory);
  EXPECT_EQ(fileAttributes((upper(dir) + "\\PLAIN").c_str()), kAttrDirectory) << "case-insensitive";
  EXPECT_EQ(fileAttributes((dir + "\\hidden").c_str()), kAttrDirectory | kAttrHidden);
  EXPECT_EQ(fileAttributes((dir + "\\file.txt").c_str()), kAttrArchive);
  EXPECT_EQ(fileAttributes((dir + "\\missing").c_str()), -1);
}

// Folders as users have them: reached through a symbolic link (attributes 0x410 under Wine),
// or without write permission (0x11). Each is a directory to the platform layer and to
// classification alike, on the current drive and on another one.
TEST(PlatformContract, LinkedAndReadOnlyFoldersAreDirectories) {
  fixture::KeepDirectory keep;
  const int c = 3, z = 26;
  struct Row {
    std::string folder;
    uint32_t extraBit;  // what the system reports beside the directory bit
  };
  std::vector<Row> rows;
  for (const std::string& dir : {fixture::freshDirectory("contract-folders"),
                                 fixture::freshDirectoryOnSecondDrive("contract-folders")}) {
    fixture::makeDirectory(dir + "\\target");
    ASSERT_TRUE(fixture::makeFolderLink(dir + "\\link", dir + "\\target")) << dir;
    fixture::makeDirectory(dir + "\\locked");
    ASSERT_TRUE(fixture::setFolderWritable(dir + "\\locked", false)) << dir;
    rows.push_back({dir + "\\link", 0x400});  // a reparse point
    rows.push_back({dir + "\\locked", kAttrReadOnly});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.folder);
    const int32_t attributes = fileAttributes(row.folder.c_str());
    EXPECT_TRUE(isDirectoryAttributes(attributes)) << std::hex << attributes;
    EXPECT_EQ(static_cast<uint32_t>(attributes) & row.extraBit, row.extraBit) << std::hex << attributes;

    const Classification argument = classify(row.folder.c_str());
    EXPECT_EQ(argument.kind, TokenKind::Directory);
    EXPECT_STREQ(argument.text, "") << "a folder passes no command line";
    EXPECT_EQ(argument.directory, upper(row.folder));

    // Changed to on its own drive, and from the other drive without making it current.
    const int drive = row.folder[0] == 'C' ? c : z;
    const int other = drive == c ? z : c;
    selectDrive(other);
    EXPECT_EQ(changeDirectory(row.folder.c_str()), 0);
    EXPECT_EQ(currentDrive(), other);
    char buffer[260];
    ASSERT_TRUE(currentDirectory(drive, buffer, sizeof buffer));
    EXPECT_EQ(upper(buffer), upper(row.folder));
    selectDrive(drive);
    EXPECT_EQ(changeDirectory(row.folder.c_str()), 0);
    ASSERT_TRUE(currentDirectory(drive, buffer, sizeof buffer));
    EXPECT_EQ(upper(buffer), upper(row.folder));
    selectDrive(c);
    ASSERT_EQ(changeDirectory("C:\\"), 0);
  }
  for (const Row& row : rows) {
    if (row.extraBit == kAttrReadOnly) {
      EXPECT_TRUE(fixture::setFolderWritable(row.folder, true));
    }
  }
}

TEST(PlatformContract, EachDriveKeepsItsOwnDirectory) {
  fixture::KeepDirectory keep;
  std::string onC = fixture::freshDirectory("contract-drives");
  std::string onZ = fixture::freshDirectoryOnSecondDrive("contract-drives");
  const int c = 3, z = 26;

  selectDrive(c);
  ASSERT_EQ(currentDrive(), c);
  ASSERT_EQ(changeDirectory(onC.c_str()), 0);
  // Changing another drive's directory leaves the current drive where it is.
  ASSERT_EQ(changeDirectory(onZ.c_str()), 0);
  EXPECT_EQ(currentDrive(), c);

  char buffer[260];
  ASSERT_TRUE(currentDirectory(c, buffer, sizeof buffer));
  EXPECT_EQ(upper(buffer), upper(onC));
  ASSERT_TRUE(currentDirectory(z, buffer, sizeof buffer));
  EXPECT_EQ(upper(buffer), upper(onZ));

  selectDrive(z);
  EXPECT_EQ(currentDrive(), z);
  ASSERT_TRUE(currentDirectory(z, buffer, sizeof buffer));
  EXPECT_EQ(upper(buffer), upper(onZ)) << "selecting a drive lands in that drive's directory";
  selectDrive(c);
  ASSERT_TRUE(currentDirectory(c, buffer, sizeof buffer));
  EXPECT_EQ(upper(buffer), upper(onC));

  selectDrive(0);  // not a drive
  selectDrive(17);  // Q: does not exist
  EXPECT_EQ(currentDrive(), c);
  EXPECT_NE(changeDirectory((onC + "\\missing").c_str()), 0);
  ASSERT_EQ(changeDirectory("\\"), 0);
  ASSERT_TRUE(currentDirectory(c, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "C:\\") << "a root keeps its backslash";
}

// A network folder (\\server\share) holds files like a drive but is none: standing on one,
// the current drive is 0 and a name without a drive is taken from there, while every drive
// keeps its own directory to go back to.
TEST(PlatformContract, NetworkFoldersAreNoDrives) {
  fixture::KeepDirectory keep;
  const std::string share = fixture::makeShare("zarvo-contract", "docs");
  if (share.empty()) GTEST_SKIP() << "no network folders here";
  const std::string onC = fixture::freshDirectory("contract-share");
  const std::string reports = share + "\\reports";
  fixture::makeDirectory(reports);
  fixture::writeFile(reports + "\\q1.txt", "x");
  selectDrive(3);
  ASSERT_EQ(changeDirectory(onC.c_str()), 0);

  EXPECT_TRUE(isDirectoryAttributes(fileAttributes(reports.c_str())));
  const int32_t file = fileAttributes((reports + "\\q1.txt").c_str());
  EXPECT_GE(file, 0);
  EXPECT_FALSE(isDirectoryAttributes(file));
  EXPECT_LT(fileAttributes((reports + "\\missing.txt").c_str()), 0);
  EXPECT_LT(fileAttributes("\\\\zarvo-nowhere\\none\\a.txt"), 0) << "no such share";
  EXPECT_LT(fileAttributes("q1.txt"), 0) << "not there from C:";

  char buffer[260];
  EXPECT_FALSE(currentDirectory(0, buffer, sizeof buffer)) << "not standing on a share yet";
  ASSERT_EQ(changeDirectory(reports.c_str()), 0);
  EXPECT_EQ(currentDrive(), 0);
  ASSERT_TRUE(currentDirectory(0, buffer, sizeof buffer));
  EXPECT_EQ(upper(buffer), upper(reports));
  ASSERT_TRUE(currentDirectory(3, buffer, sizeof buffer));
  EXPECT_EQ(upper(buffer), upper(onC)) << "C: keeps its directory";
  EXPECT_GE(fileAttributes("q1.txt"), 0) << "a name without a drive is taken from the share";
  ASSERT_EQ(changeDirectory(".."), 0);
  ASSERT_TRUE(currentDirectory(0, buffer, sizeof buffer));
  EXPECT_EQ(upper(buffer), upper(share));

  selectDrive(3);
  EXPECT_EQ(currentDrive(), 3);
  ASSERT_TRUE(currentDirectory(3, buffer, sizeof buffer));
  EXPECT_EQ(upper(buffer), upper(onC)) << "back on C: where it was left";
  EXPECT_FALSE(currentDirectory(0, buffer, sizeof buffer));
  EXPECT_NE(changeDirectory("\\\\zarvo-nowhere\\none"), 0);
  EXPECT_EQ(currentDrive(), 3);
}

// Where the launcher's search finds a program for a run from one directory that moves to
// another: the system's folders first, then the program's own folder, the initial
// directory, PATH, and only then the folder the run moved to; ".exe" for a name without
// an extension; a name with a folder part from the initial directory. Nothing moves.
TEST(PlatformContract, SearchFindsProgramsWhereTheSystemKeepsThemFirst) {
  fixture::KeepDirectory keep;
  const std::string dir = fixture::freshDirectory("contract-search");
  const std::string data = fixture::freshDirectory("contract-search-data");
  fixture::writeFile(dir + "\\Tool.exe", "MZ");
  fixture::makeDirectory(dir + "\\folder.exe");
  fixture::makeDirectory(dir + "\\sub");
  fixture::writeFile(dir + "\\sub\\inner.exe", "MZ");
  const std::string own = fixture::programFolder() + "\\contract-search-own.exe";
  char windows[kPathSize];
  ASSERT_TRUE(knownFolder(KnownFolder::Windows, windows, sizeof windows));
  const std::string system = std::string(windows) + "\\contract-search-system.exe";
  fixture::writeFile(own, "MZ");
  fixture::writeFile(system, "MZ");
  // Planted beside a document: names of the system's and of the program's own, and a tool
  // found nowhere else.
  fixture::writeFile(data + "\\contract-search-system.exe", "MZ");
  fixture::writeFile(data + "\\contract-search-own.exe", "MZ");
  fixture::writeFile(data + "\\beside-data.exe", "MZ");
  selectDrive(3);
  char before[kPathSize];
  ASSERT_TRUE(currentDirectory(3, before, sizeof before));

  struct Case {
    std::string from, moved, program;
    Search result;
    std::string found;  // "" for none
  };
  const std::string sub = dir + "\\sub";
  const Case cases[] = {
      {dir, dir, "Tool.exe", Search::Found, dir + "\\Tool.exe"},
      {dir, dir, "TOOL.EXE", Search::Found, dir + "\\Tool.exe"},
      {dir, dir, "tool", Search::Found, dir + "\\Tool.exe"},
      {dir, data, ".\\tool.exe", Search::Found, dir + "\\Tool.exe"},
      {sub, sub, "..\\tool.exe", Search::Found, dir + "\\Tool.exe"},
      {dir, data, "sub\\inner.exe", Search::Found, sub + "\\inner.exe"},  // from the initial directory
      {data, dir, "sub\\inner.exe", Search::NotFound, ""},
      {data, data, "tool.exe", Search::NotFound, ""},
      {data, data, dir + "\\tool.exe", Search::Found, dir + "\\Tool.exe"},
      {dir, data, "contract-search-system.exe", Search::Found, system},  // not the planted one
      {data, data, "contract-search-system", Search::Found, system},
      {dir, data, "contract-search-own.exe", Search::Found, own},
      {dir, data, "beside-data.exe", Search::Found, data + "\\beside-data.exe"},
      {data, dir, "tool.exe", Search::Found, dir + "\\Tool.exe"},  // beside the data, last
      {dir, dir, "folder.exe", Search::Folder, ""},
      {dir, dir, "contract-search-nothing.exe", Search::NotFound, ""},
      {dir, dir, "", Search::NotFound, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " -> " + c.moved + ": " + c.program);
    char found[kPathSize];
    std::memset(found, 0xcc, sizeof found);
    EXPECT_EQ(findProgram(c.program.c_str(), c.from.c_str(), c.moved.c_str(), found, sizeof found),
              c.result);
    EXPECT_EQ(upper(found), upper(c.found));
  }
  char small[8];
  EXPECT_EQ(findProgram("contract-search-system.exe", dir.c_str(), dir.c_str(), small, sizeof small),
            Search::NotFound)
      << "a path that does not fit is never cut";
  char after[kPathSize];
  ASSERT_TRUE(currentDirectory(3, after, sizeof after));
  EXPECT_STREQ(after, before) << "the search changes no directory";

  fixture::removeFile(own);
  fixture::removeFile(system);
  EXPECT_FALSE(fixture::exists(own));
}

// What a file is decides whether it starts, not its name.
TEST(PlatformContract, AFileStartsByWhatItHolds) {
  const std::string dir = fixture::freshDirectory("contract-startable");
  const std::string program = fixture::programBytes();
  ASSERT_FALSE(program.empty());
  struct Case {
    const char* name;
    std::string bytes;  // none: a folder
    bool folder;
    Startable startable;
  };
  const Case cases[] = {
      {"tool.exe", program, false, Startable::Program},
      {"TOOL2.COM", program, false, Startable::Program},
      {"tool.txt", program, false, Startable::Program},
      {"tool.bat", program, false, Startable::Program},
      {"run.bat", "@echo off\r\n", false, Startable::CommandFile},
      {"RUN.CMD", "@echo off\r\n", false, Startable::CommandFile},
      {"readme.txt", "hello\r\n", false, Startable::NotProgram},
      {"fake.exe", "hello\r\n", false, Startable::NotProgram},
      {"empty.exe", "", false, Startable::NotProgram},
      {"folder", "", true, Startable::Folder},
      {"folder.exe", "", true, Startable::Folder},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "\\" + c.name;
    if (c.folder)
      fixture::makeDirectory(path);
    else
      fixture::writeFile(path, c.bytes);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(startableAs((dir + "\\" + c.name).c_str()), c.startable);
  }
  EXPECT_EQ(startableAs((dir + "\\nothing.exe").c_str()), Startable::Missing);
  EXPECT_EQ(startableAs((dir + "\\no\\such\\thing.exe").c_str()), Startable::Missing);
}

// The program set for a kind, by verb; and what opening a document without one, or a file
// that is not there, answers. Nothing is opened.
TEST(PlatformContract, KindsAnswerByTheirVerbAndUnknownKindsAreTold) {
  const std::string dir = fixture::freshDirectory("contract-kinds");
  const std::string viewer = dir + "\\viewer.exe";
  fixture::writeFile(viewer, fixture::programBytes());
  fixture::writeFile(dir + "\\a.zvc", "x");
  fixture::writeFile(dir + "\\b.zvu", "x");
  fixture::setFileKind(".zvc", "open", viewer);
  char program[260];
  EXPECT_TRUE(associatedProgram((dir + "\\a.zvc").c_str(), ShellVerb::Open, program, sizeof program));
  EXPECT_EQ(upper(program), upper(viewer));
  EXPECT_FALSE(associatedProgram((dir + "\\a.zvc").c_str(), ShellVerb::RunAs, program, sizeof program));
  EXPECT_STREQ(program, "");
  EXPECT_FALSE(associatedProgram((dir + "\\b.zvu").c_str(), ShellVerb::Open, program, sizeof program));
  char small[4];
  EXPECT_FALSE(associatedProgram((dir + "\\a.zvc").c_str(), ShellVerb::Open, small, sizeof small)) << "never cut";
  EXPECT_EQ(shellOpen((dir + "\\b.zvu").c_str(), nullptr, dir.c_str(), 1, ShellVerb::Open), kErrorNoAssociation);
  EXPECT_EQ(shellOpen((dir + "\\gone.zvc").c_str(), nullptr, dir.c_str(), 1, ShellVerb::Open), kErrorFileNotFound);
  fixture::setFileKind(".zvc", "open", "");
  EXPECT_FALSE(associatedProgram((dir + "\\a.zvc").c_str(), ShellVerb::Open, program, sizeof program));
}

TEST(PlatformContract, ComparisonIsExact) {
  EXPECT_EQ(compareText("[Zarvo]", "[Zarvo]"), 0);
  EXPECT_NE(compareText("[Zarvo]", "[ZARVO]"), 0);
  EXPECT_NE(compareText("co-op", "coop"), 0);
  EXPECT_NE(compareText("Menu 2", "Menu 2 "), 0);
  const char* text = "ab";
  EXPECT_EQ(nextChar(text), text + 1);
  EXPECT_EQ(nextChar(text + 2), text + 2) << "stays on the NUL";
}

TEST(PlatformContract, ProfileStringsAndIntegers) {
  const char* section = "ZarvoContract";
  ASSERT_TRUE(writeProfileString(section, "Text", "value one"));
  ASSERT_TRUE(writeProfileString(section, "Number", "  17abc"));
  char buffer[8];
  EXPECT_EQ(readProfileString(section, "Text", "x", buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "value o") << "cut to the buffer";
  EXPECT_EQ(readProfileString(section, "Missing", "fallback", buffer, sizeof buffer), 7);
  EXPECT_EQ(readProfileInt(section, "Number", 5), 17);
  EXPECT_EQ(readProfileInt(section, "Missing", 5), 5);
}

TEST(PlatformContract, EnvironmentVariables) {
  fixture::setEnvironment("ZARVO_CONTRACT_VALUE", "C:\\my files");
  fixture::setEnvironment("ZARVO_CONTRACT_EMPTY", "");
  fixture::removeEnvironment("ZARVO_CONTRACT_NONE");

  char buffer[16];
  std::memset(buffer, 0xcc, sizeof buffer);
  EXPECT_EQ(environmentVariable("ZARVO_CONTRACT_VALUE", buffer, sizeof buffer), 11);
  EXPECT_STREQ(buffer, "C:\\my files");
  EXPECT_EQ(environmentVariable("zarvo_contract_value", buffer, sizeof buffer), 11) << "case ignored";
  EXPECT_EQ(environmentVariable("ZARVO_CONTRACT_VALUE", buffer, 12), 11) << "an exact fit";
  EXPECT_STREQ(buffer, "C:\\my files");

  std::memset(buffer, 0xcc, sizeof buffer);
  EXPECT_EQ(environmentVariable("ZARVO_CONTRACT_VALUE", buffer, 11), 11) << "one short: the length";
  EXPECT_STREQ(buffer, "") << "and no part of the value";
  EXPECT_EQ(static_cast<unsigned char>(buffer[11]), 0xcc);
  EXPECT_EQ(environmentVariable("ZARVO_CONTRACT_VALUE", buffer, 0), 11);

  std::memset(buffer, 0xcc, sizeof buffer);
  EXPECT_EQ(environmentVariable("ZARVO_CONTRACT_EMPTY", buffer, sizeof buffer), 0) << "defined, empty";
  EXPECT_STREQ(buffer, "");
  std::memset(buffer, 0xcc, sizeof buffer);
  EXPECT_EQ(environmentVariable("ZARVO_CONTRACT_NONE", buffer, sizeof buffer), -1);
  EXPECT_STREQ(buffer, "");

  fixture::removeEnvironment("ZARVO_CONTRACT_VALUE");
  EXPECT_EQ(environmentVariable("ZARVO_CONTRACT_VALUE", buffer, sizeof buffer), -1) << "removed";
  fixture::removeEnvironment("ZARVO_CONTRACT_EMPTY");
}

TEST(PlatformContract, TextOutsideAsciiComesWhole) {
  // An environment value holding non-ASCII: its UTF-8 bytes, whole.
  const std::string value = "C:\\J\xC3\xBCrgen\\\xE6\x97\xA5\xE6\x9C\xAC";
  fixture::setEnvironment("ZARVO_CONTRACT_TEXT", value);
  char buffer[32];
  EXPECT_EQ(environmentVariable("ZARVO_CONTRACT_TEXT", buffer, sizeof buffer), static_cast<int>(value.size()));
  EXPECT_EQ(std::string(buffer), value);
  fixture::removeEnvironment("ZARVO_CONTRACT_TEXT");

  // The legacy code page of a Western system, and bytes both code pages define.
  EXPECT_EQ(legacyCodePage(), 1252);
  const struct {
    int codePage;
    const char *bytes, *text;
  } rows[] = {
      {1252, "J\xFCrgen \x80", "J\xC3\xBCrgen \xE2\x82\xAC"},
      {1252, "", ""},
      {932, "\x93\xFA\x96\x7B\x8C\xEA", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
      {932, "a\xB1", "a\xEF\xBD\xB1"},
  };
  for (const auto& row : rows) {
    char out[32];
    EXPECT_EQ(legacyToUtf8(row.codePage, row.bytes, static_cast<int>(std::strlen(row.bytes)), out, sizeof out),
              static_cast<int>(std::strlen(row.text)))
        << row.bytes;
    EXPECT_STREQ(out, row.text);
  }
}

// What the list's following of the menu file relies on: another file of the folder leaves
// the menu file's stamp as it was; a missing folder is not watched.
TEST(PlatformContract, AFolderIsWatchedAndItsOtherFilesLeaveAStampAlone) {
  const std::string dir = fixture::freshDirectory("contract-watch");
  const std::string path = dir + "\\menu.ini";
  fixture::writeFile(path, "[Zarvo]\r\n");
  FileStamp first, after;
  ASSERT_TRUE(fileStamp(path.c_str(), first));
  fixture::writeFile(dir + "\\other.ini", "x");
  ASSERT_TRUE(fileStamp(path.c_str(), after));
  EXPECT_EQ(after, first);

  const FolderWatch watch = watchFolderOf(path.c_str());
  EXPECT_NE(watch, kNoWatch);
  stopWatching(watch);
  EXPECT_EQ(watchFolderOf((dir + "\\missing\\menu.ini").c_str()), kNoWatch);
}

TEST(PlatformContract, ListBoxKeepsOrderAndCutsTextToTheBuffer) {
  ListHandle list = fixture::newList();
  listAppend(list, "b");
  listAppend(list, "a");
  EXPECT_EQ(listInsert(list, 0, "first"), 0);
  EXPECT_EQ(listCount(list), 3);
  EXPECT_EQ(listSelection(list), kNoSelection);
  listSelect(list, 2);
  EXPECT_EQ(listSelection(list), 2);

  char buffer[4];
  std::memset(buffer, 0xcc, sizeof buffer);
  EXPECT_EQ(listText(list, 0, buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "fir");
  EXPECT_EQ(listText(list, 2, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "a") << "not sorted";
  EXPECT_EQ(listText(list, 7, buffer, sizeof buffer), -1);

  listDelete(list, 0);
  EXPECT_EQ(listCount(list), 2);
  listClear(list);
  EXPECT_EQ(listCount(list), 0);
  fixture::destroyList(list);
}

}  // namespace
}  // namespace zarvo
