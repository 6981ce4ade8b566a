// Launching real programs: the recorder child reports what it was given.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>
#include <string>

#include "fixture.h"
#include "launch/launch.h"
#include "launch/sequence.h"
#include "platform/dos.h"
#include "recorder_log.h"
#include "settings/settings.h"
#include "text/text.h"

namespace zarvo {
namespace {

std::string folderOfThisExe() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string full(path, n);
  return full.substr(0, full.find_last_of('\\') + 1);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string directoryOf(int drive) {
  char buffer[MAX_PATH];
  currentDirectory(drive, buffer, sizeof buffer);
  return buffer;
}

constexpr int kC = 3, kZ = 26;

// A fresh work directory with its own recorder log, and copies of the recorder under other
// names; the drive and directory are put back afterwards.
class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fixture::freshDirectory("launch");  // short: the paths are menu tokens
    log = dir + "\\recorder.log";
    SetEnvironmentVariableA("ZARVO_RECORDER_LOG", log.c_str());
    std::string recorder = folderOfThisExe() + "recorder.exe";
    ASSERT_TRUE(fixture::exists(recorder)) << recorder;
    CopyFileA(recorder.c_str(), (dir + "\\rec2.exe").c_str(), FALSE);
    CopyFileA(recorder.c_str(), (dir + "\\rec3.exe").c_str(), FALSE);
  }
  // Makes `path` the current directory, on its own drive.
  static void goTo(const std::string& path) {
    selectDrive(path[0] - 'A' + 1);
    ASSERT_EQ(changeDirectory(path.c_str()), 0) << path;
  }

  void TearDown() override { SetEnvironmentVariableA("ZARVO_RECORDER_LOG", nullptr); }

  void runItem(const char* program, const std::string& rest) {
    char programBuffer[kProgramSize];
    char restBuffer[kRestSize];
    ASSERT_TRUE(copyWhole(programBuffer, program));
    ASSERT_TRUE(copyWhole(restBuffer, rest.c_str()));
    launchItem(nullptr, settings, mode, initial, "Item", programBuffer, restBuffer);
  }

  fixture::KeepDirectory keep;
  Settings settings;
  int16_t mode = kShowNormal;
  InitialDirectory initial;
  std::string dir;
  std::string log;
};

TEST_F(Launch, ProgramGetsTheTailAsCommandLineAndTheShowCommand) {
  CommandTail tail;
  ASSERT_TRUE(buildCommandTail(tail, "C:\\WINDOWS\\WIN.INI"));
  goTo(dir);
  EXPECT_EQ(launchProgram("recorder.exe", dir.c_str(), tail, 3), 0);
  CommandTail empty;
  EXPECT_EQ(launchProgram("recorder", dir.c_str(), empty, 7), 0) << "found without its extension too";

  auto records = recorder::waitFor(log, 2);
  ASSERT_EQ(records.size(), 2u);
  // The order of two children's lines is theirs; sort them by what they were given.
  if (records[0].show != 3) std::swap(records[0], records[1]);
  EXPECT_EQ(lower(records[0].module), "recorder.exe");
  EXPECT_EQ(records[0].cmdline, "recorder.exe C:\\WINDOWS\\WIN.INI");
  EXPECT_EQ(records[0].args, "C:\\WINDOWS\\WIN.INI");
  EXPECT_EQ(lower(records[0].cwd), lower(dir)) << "the current directory is inherited";
  EXPECT_EQ(records[0].show, 3);
  EXPECT_EQ(records[0].ncmdshow, 3);
  EXPECT_EQ(records[1].cmdline, "recorder") << "no space when the tail is empty";
  EXPECT_EQ(records[1].args, "");
  EXPECT_EQ(records[1].show, 7);
  EXPECT_EQ(records[1].ncmdshow, 7);
}

TEST_F(Launch, AMissingProgramGivesTheSystemsErrorCode) {
  CommandTail tail;
  EXPECT_NE(launchProgram("no-such-program-here.exe", dir.c_str(), tail, 1), 0);
}

TEST_F(Launch, ItemRunsEachProgramWithItsArgumentAndDirectory) {
  fixture::makeDirectory(dir + "\\pif");
  fixture::makeDirectory(dir + "\\data");
  fixture::writeFile(dir + "\\data\\x.txt", "x");
  goTo(dir);
  initial = saveInitialDirectory();
  // recorder.exe is found beside the test; the later programs by their full paths.
  runItem("recorder.exe", dir + "\\data\\x.txt, " + dir + "\\rec2.exe " + dir + "\\pif\\ " + dir +
                              "\\rec3.exe");

  auto records = recorder::waitFor(log, 3);
  ASSERT_EQ(records.size(), 3u);
  std::string upperDir = dir;
  upperCaseAscii(upperDir.data());
  std::map<std::string, recorder::Record> byModule;
  for (const auto& r : records) byModule[lower(r.module)] = r;
  ASSERT_EQ(byModule.size(), 3u);

  const auto& first = byModule["recorder.exe"];
  EXPECT_EQ(first.cmdline, "recorder.exe " + upperDir + "\\DATA\\X.TXT") << "first program as written";
  EXPECT_EQ(lower(first.cwd), lower(dir + "\\data"));
  EXPECT_EQ(first.show, 1);

  const auto& second = byModule["rec2.exe"];
  EXPECT_EQ(second.cmdline, upperDir + "\\REC2.EXE") << "a plain directory passes no text";
  EXPECT_EQ(lower(second.cwd), lower(dir + "\\pif"));
  EXPECT_EQ(second.show, 7) << "later programs minimized without activation";
  EXPECT_EQ(second.ncmdshow, 7);

  const auto& third = byModule["rec3.exe"];
  EXPECT_EQ(third.cmdline, upperDir + "\\REC3.EXE");
  EXPECT_EQ(lower(third.cwd), lower(dir)) << "the initial directory again";
  EXPECT_EQ(third.show, 7);

  EXPECT_EQ(currentDrive(), kC);
  EXPECT_EQ(lower(directoryOf(kC)), lower(dir));
}

// Folders as users have them are working directories, never command lines: one reached
// through a symbolic link, and one without write permission.
TEST_F(Launch, LinkedAndReadOnlyFoldersBecomeTheWorkingDirectory) {
  fixture::makeDirectory(dir + "\\target");
  const std::string link = dir + "\\link", locked = dir + "\\locked";
  ASSERT_TRUE(fixture::makeFolderLink(link, dir + "\\target"));
  fixture::makeDirectory(locked);
  ASSERT_TRUE(fixture::setFolderWritable(locked, false));
  goTo(dir);
  initial = saveInitialDirectory();
  for (const std::string& folder : {link, locked}) {
    SCOPED_TRACE(folder);
    DeleteFileA(log.c_str());
    runItem("recorder.exe", folder);
    auto records = recorder::waitFor(log, 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].cmdline, "recorder.exe") << "the folder was passed as a command line";
    EXPECT_EQ(lower(records[0].cwd), lower(folder));
  }
  EXPECT_TRUE(fixture::setFolderWritable(locked, true));
}

TEST_F(Launch, MinimizedRunStartsEveryProgramWithoutActivation) {
  goTo(dir);
  initial = saveInitialDirectory();
  settings.minimizeSecondary = 0;
  mode = kShowMinimized;
  runItem("recorder.exe", "");
  auto records = recorder::waitFor(log, 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].show, 7);
}

TEST_F(Launch, DrivesAndDirectoriesAreRestoredOnBothDrives) {
  std::string second = fixture::freshDirectoryOnSecondDrive("launch-restore");
  fixture::makeDirectory(second + "\\arg");
  fixture::makeDirectory(dir + "\\arg");
  struct Row {
    std::string initial, argument, other;
    int initialDrive, otherDrive;
  };
  const Row rows[] = {
      {dir, second + "\\arg", second + "\\arg", kC, kZ},
      {second, dir + "\\arg", dir + "\\arg", kZ, kC},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("initial " + row.initial);
    DeleteFileA(log.c_str());
    // Start the other drive somewhere else, so that the argument's change shows.
    selectDrive(row.otherDrive);
    changeDirectory(row.otherDrive == kC ? dir.c_str() : second.c_str());
    goTo(row.initial);
    ASSERT_EQ(currentDrive(), row.initialDrive);
    initial = saveInitialDirectory();

    runItem("recorder.exe", row.argument + " recorder.exe");
    auto records = recorder::waitFor(log, 2);
    ASSERT_EQ(records.size(), 2u);
    // The first program is launched as written, the second upper-cased.
    if (records[0].cmdline.rfind("recorder.exe", 0) != 0) std::swap(records[0], records[1]);
    EXPECT_EQ(lower(records[0].cwd), lower(row.argument));
    EXPECT_EQ(lower(records[1].cwd), lower(row.initial)) << "the next pass starts from the initial directory";

    EXPECT_EQ(currentDrive(), row.initialDrive);
    EXPECT_EQ(lower(directoryOf(row.initialDrive)), lower(row.initial));
    EXPECT_EQ(lower(directoryOf(row.otherDrive)), lower(row.other)) << "the argument's drive keeps its change";
  }
}

TEST_F(Launch, OverLongArgumentShowsTooLongAndLaunchesNothing) {
  goTo(dir);
  initial = saveInitialDirectory();
  fixture::answerNextBox(IDOK);
  int before = fixture::boxesShown();
  // A line holds 253 characters: an argument past the 259 limit comes from a variable.
  SetEnvironmentVariableA("ZARVO_A260", std::string(260, 'a').c_str());
  runItem("recorder.exe", "%ZARVO_A260%");
  EXPECT_EQ(fixture::boxesShown(), before + 1);
  fixture::Box box = fixture::lastBox();
  EXPECT_EQ(box.caption, "Zarvo");
  EXPECT_EQ(box.text, "Cannot start Item: a program name or argument is too long.");
  EXPECT_TRUE(box.exclamationIcon);
  Sleep(300);
  EXPECT_TRUE(recorder::read(log).empty());
}


// A batch file is run by the command interpreter: each argument reaches it whole (the
// batch file logs what it got), nothing of an argument runs as a command of its own (the
// recorder copies named as such commands never log), and what the interpreter would expand
// starts nothing at all.
TEST_F(Launch, ABatchFileGetsItsArgumentsWhole) {
  const std::string args = dir + "\\args.log";
  fixture::writeFile(dir + "\\test.bat", "@echo off\r\necho [%1]>>\"" + args + "\"\r\n");
  const std::string recorder = folderOfThisExe() + "recorder.exe";
  for (const char* planted : {"evil.exe", "b.exe", "y.exe"})
    ASSERT_TRUE(CopyFileA(recorder.c_str(), (dir + "\\" + planted).c_str(), FALSE)) << planted;
  fixture::makeDirectory(dir + "\\docs");
  // Beside the document, in the folder the batch file runs in: what "&D.txt" would start.
  ASSERT_TRUE(CopyFileA(recorder.c_str(), (dir + "\\docs\\D.txt.exe").c_str(), FALSE));
  fixture::writeFile(dir + "\\docs\\R&D.txt", "x");
  SetEnvironmentVariableA("AMP", "y&evil");
  goTo(dir);
  initial = saveInitialDirectory();
  struct Row {
    std::string argument;
    std::string logged;  // "" when the item is refused
  };
  const Row rows[] = {
      {dir + "\\docs\\R&D.txt", lower(dir) + "\\docs\\r&d.txt"},
      {"x&evil", "X&EVIL"},
      {"%AMP%", "Y&EVIL"},
      {"a|b", "A|B"},
      {"x^y", "X^Y"},
      {"(1)", "(1)"},
      {"50%", ""},
      {"!x!", ""},
  };
  std::vector<std::string> wanted;
  std::string got;
  for (const Row& row : rows) {
    runItem("test.bat", row.argument);
    if (row.logged.empty()) continue;
    wanted.push_back(lower("[\"" + row.logged + "\"]"));  // quoted, as sent
    // One batch file at a time: two appending to the log at once lose a line to the other.
    for (int i = 0; i < 200; ++i) {
      got = fixture::exists(args) ? fixture::readFile(args) : "";
      size_t count = 0;
      for (size_t at = got.find("\r\n"); at != std::string::npos; at = got.find("\r\n", at + 2)) ++count;
      if (count >= wanted.size()) break;
      Sleep(25);
    }
  }
  Sleep(300);  // anything still to come has come
  got = fixture::exists(args) ? fixture::readFile(args) : "";
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = got.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(lower(got.substr(at, end - at)));
  std::sort(lines.begin(), lines.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(lines, wanted) << got;
  EXPECT_TRUE(recorder::read(log).empty()) << "a command hidden in an argument ran";
  SetEnvironmentVariableA("AMP", nullptr);
}

}  // namespace
}  // namespace zarvo
