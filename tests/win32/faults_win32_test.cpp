// Faults the program must live through, on the real main window under Wine: the menu file
// going away or being locked, WIN.INI refusing writes, a folder that cannot take a new
// menu file, programs and drives that are not there, and a menu file path with spaces.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "close_program.h"
#include "fixture.h"
#include "recorder_log.h"
#include "reliability_fixture.h"

namespace zarvo::reliability {
namespace {

using Items = std::vector<std::string>;

const std::string kMenu =
    "[Zarvo]\r\nA=a.exe\r\nSub=...\r\n\r\n[Sub]\r\nB=b.exe\r\n";

class Faults : public ReliabilityTest {};

std::string cannotOpen(const std::string& path) { return "Cannot open configuration file " + path; }

TEST_F(Faults, MenuFileDeletedWhileRunningTellsAndKeepsTheList) {
  useDirectory("fault-deleted");
  fixture::writeFile(menuPath, kMenu);
  create(IDNO);
  ASSERT_EQ(listItems(list), (Items{"A", "Sub"}));
  const std::string recorded = state.menu.record.path;

  ASSERT_TRUE(DeleteFileA(menuPath.c_str()));
  const int before = fixture::boxesShown();
  ASSERT_TRUE(open("Sub"));
  EXPECT_EQ(fixture::boxesShown(), before + 1);
  EXPECT_EQ(fixture::lastBox().text, cannotOpen(recorded));
  EXPECT_EQ(listItems(list), (Items{"A", "Sub"})) << "the old list stays";
  EXPECT_EQ(level(), 0) << "the level of the old list stays";
  command(CMD_BACK);  // on the top level Back reloads the top block
  pump();
  EXPECT_EQ(fixture::boxesShown(), before + 2);
  EXPECT_EQ(fixture::lastBox().text, cannotOpen(recorded));
  EXPECT_EQ(listItems(list), (Items{"A", "Sub"}));
  EXPECT_TRUE(IsWindow(window)) << "the program keeps running";

  // Once the file is back, the next action finds it again.
  fixture::writeFile(menuPath, kMenu);
  ASSERT_TRUE(open("Sub"));
  EXPECT_EQ(listItems(list), Items{"B"});
  EXPECT_EQ(fixture::boxesShown(), before + 2);
}

TEST_F(Faults, MenuFileLockedAgainstReadingTellsAndKeepsTheList) {
  useDirectory("fault-locked");
  fixture::writeFile(menuPath, kMenu);
  create(IDNO);
  ASSERT_EQ(listItems(list), (Items{"A", "Sub"}));

  // Sharing is checked per open handle, whoever holds it: a holder that denies reading
  // shuts every other reader out as another program holding it would.
  HANDLE lock = CreateFileA(menuPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  HANDLE probe = CreateFileA(menuPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(probe, INVALID_HANDLE_VALUE) << "the lock does not keep readers out";
  if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);

  const int before = fixture::boxesShown();
  ASSERT_TRUE(open("Sub"));
  EXPECT_EQ(fixture::boxesShown(), before + 1);
  EXPECT_EQ(fixture::lastBox().text, cannotOpen(state.menu.record.path));
  EXPECT_EQ(listItems(list), (Items{"A", "Sub"}));
  EXPECT_TRUE(IsWindow(window));

  CloseHandle(lock);
  ASSERT_TRUE(open("Sub"));
  EXPECT_EQ(listItems(list), Items{"B"});
  EXPECT_EQ(fixture::readFile(menuPath), kMenu) << "the menu file is never written";
}

TEST_F(Faults, ReadOnlyWinIniGivesCannotSaveAndChangesNothingElse) {
  useDirectory("fault-winini");
  fixture::writeFile(menuPath, kMenu);
  create(IDNO);
  const std::string before = fixture::readFile(kWinIni);
  ASSERT_NE(before.find("[Zarvo]"), std::string::npos);
  ASSERT_TRUE(SetFileAttributesA(kWinIni, FILE_ATTRIBUTE_READONLY));
  // The file system lets an administrator write a read-only file anyway; a handle that
  // denies writing makes the refusal hold for every user.
  HANDLE denyWrite = CreateFileA(kWinIni, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(denyWrite, INVALID_HANDLE_VALUE);
  HANDLE probe = CreateFileA(kWinIni, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(probe, INVALID_HANDLE_VALUE) << "WIN.INI can still be written";
  if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);

  const int boxes = fixture::boxesShown();
  options({IDC_OPT_MAXIMIZED, IDC_OPT_MINIMIZE_SELF, IDOK});
  EXPECT_EQ(fixture::boxesShown(), boxes + 1);
  EXPECT_EQ(fixture::lastBox().text, "Cannot save settings to WIN.INI.");
  EXPECT_EQ(fixture::lastBox().caption, "Zarvo");
  EXPECT_EQ(fixture::readFile(kWinIni), before) << "WIN.INI changed";
  EXPECT_EQ(fixture::readFile(menuPath), kMenu);
  EXPECT_EQ(listItems(list), (Items{"A", "Sub"}));
  EXPECT_TRUE(IsWindow(window));
  CloseHandle(denyWrite);
}

TEST_F(Faults, FirstRunInAFolderThatCannotBeWrittenLeavesNoFile) {
  useDirectory("fault-unwritable");
  // A folder nobody can create files in, not even an administrator: the system's own
  // read-only tree, reached through the drive that maps the whole file system.
  const std::string folder = "Z:\\sys";
  const std::string target = folder + "\\zarvo.ini";
  ASSERT_NE(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
  HANDLE probe = CreateFileA((folder + "\\zarvo-probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_EQ(probe, INVALID_HANDLE_VALUE) << "the folder can be written here";
  setProfile("Config File", target.c_str());

  const int before = fixture::boxesShown();
  create(IDYES, false);
  EXPECT_EQ(fixture::boxesShown(), before + 2) << "the question, then IDS_CANNOT_CREATE";
  EXPECT_EQ(fixture::lastBox().text,
            "Cannot create configuration file " + target + "...check pathname or diskspace.");
  EXPECT_FALSE(fixture::exists(target)) << "a partial file was left";

  ShowWindow(window, SW_SHOWNORMAL);
  pump();
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(fixture::boxesShown(), before + 3);
  EXPECT_EQ(fixture::lastBox().text.rfind("Cannot open configuration file ", 0), 0u);
  EXPECT_TRUE(listItems(list).empty());
}

TEST_F(Faults, ProgramsThatCannotStartAreToldAndTheRunGoesOn) {
  useDirectory("fault-nostart");
  const std::string recorder = recorderAs("rec.exe");
  const std::string work = dir + "\\work";
  fixture::makeDirectory(work);
  fixture::makeDirectory(dir + "\\tools.exe");  // a folder named as a program
  fixture::writeFile(menuPath, "[Zarvo]\r\nRun=" + dir + "\\missing.exe " + work + " " + recorder +
                                   " " + work + "\r\nFolder=" + dir + "\\tools.exe\r\nMissing=" + dir +
                                   "\\missing.exe " + work + "\r\n");
  SetCurrentDirectoryA(dir.c_str());
  create(IDNO);
  state.settings.minimizeSelf = 1;
  char initial[MAX_PATH];
  GetCurrentDirectoryA(sizeof initial, initial);

  const int before = fixture::boxesShown();
  ASSERT_TRUE(open("Run"));
  std::vector<recorder::Record> records = recorder::waitFor(log, 1);
  ASSERT_EQ(records.size(), 1u) << "the run went on to the program after the missing one";
  ASSERT_EQ(fixture::boxesShown(), before + 1);
  EXPECT_EQ(fixture::lastBox().text, "Could not start:\n" + dir + "\\missing.exe: not found");
  EXPECT_TRUE(fixture::lastBox().exclamationIcon);
  EXPECT_EQ(lstrcmpiA(records[0].cwd.c_str(), work.c_str()), 0) << records[0].cwd;
  char after[MAX_PATH];
  GetCurrentDirectoryA(sizeof after, after);
  EXPECT_STREQ(after, initial);
  EXPECT_TRUE(IsIconic(window)) << "one program started: Minimize Zarvo applies";

  // Nothing starts: the launcher stays as it was. A folder given as a program is told as one.
  ShowWindow(window, SW_RESTORE);
  pump();
  ASSERT_FALSE(IsIconic(window));
  RECT placed;
  GetWindowRect(window, &placed);
  const struct {
    const char* item;
    std::string line;
  } rows[] = {{"Folder", dir + "\\tools.exe: a folder, not a program"},
              {"Missing", dir + "\\missing.exe: not found"}};
  int boxes = fixture::boxesShown();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    ASSERT_TRUE(open(row.item));
    ASSERT_EQ(fixture::boxesShown(), ++boxes);
    EXPECT_EQ(fixture::lastBox().text, "Could not start:\n" + row.line);
    EXPECT_FALSE(IsIconic(window)) << "nothing started, yet the launcher minimized itself";
    RECT now;
    GetWindowRect(window, &now);
    EXPECT_TRUE(EqualRect(&placed, &now));
  }
  EXPECT_EQ(recorder::read(log).size(), 1u) << "only the recorder of the first item ran";
  EXPECT_TRUE(IsWindow(window));
}

TEST_F(Faults, ArgumentOnADriveThatDoesNotExistIsPassedAsText) {
  useDirectory("fault-nodrive");
  const std::string recorder = recorderAs("rec.exe");
  ASSERT_EQ(GetFileAttributesA("Q:\\"), INVALID_FILE_ATTRIBUTES) << "drive Q: exists here";
  fixture::writeFile(menuPath, "[Zarvo]\r\nRun=" + recorder + " q:\\data\\notes.txt\r\n");
  SetCurrentDirectoryA(dir.c_str());
  create(IDNO);
  char initial[MAX_PATH];
  GetCurrentDirectoryA(sizeof initial, initial);
  const int drive = GetLogicalDrives();

  ASSERT_TRUE(open("Run"));
  std::vector<recorder::Record> records = recorder::waitFor(log, 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].args, "Q:\\DATA\\NOTES.TXT");
  EXPECT_EQ(lstrcmpiA(records[0].cwd.c_str(), initial), 0) << records[0].cwd;
  char after[MAX_PATH];
  GetCurrentDirectoryA(sizeof after, after);
  EXPECT_STREQ(after, initial);
  EXPECT_EQ(static_cast<int>(GetLogicalDrives()), drive);
}

// Edit starts the system's Notepad by its full path: a notepad.exe planted in the folder
// Zarvo was started from or beside the program itself (which the system's own search
// looks in first) never runs, and the real one opens the file, spaces in its path and all.
TEST_F(Faults, EditOpensAMenuFileWhosePathHasSpacesInTheSystemsNotepad) {
  useDirectory("fault-spaces");
  const std::string folder = dir + "\\with spaces";
  fixture::makeDirectory(folder);
  const std::string path = folder + "\\my menu.ini";
  fixture::writeFile(path, kMenu);
  setProfile("Config File", path.c_str());
  recorderAs("notepad.exe");  // in the start folder
  struct Planted {
    std::string path;
    ~Planted() { DeleteFileA(path.c_str()); }
  } besideProgram{folderOfThisExe() + "notepad.exe"};
  ASSERT_TRUE(CopyFileA((folderOfThisExe() + "recorder.exe").c_str(), besideProgram.path.c_str(), FALSE));
  SetCurrentDirectoryA(dir.c_str());
  create(IDNO);
  ASSERT_EQ(lstrcmpiA(state.menu.record.path, path.c_str()), 0) << state.menu.record.path;
  ASSERT_EQ(listItems(list), (Items{"A", "Sub"}));

  command(CMD_EDIT);
  pump();
  HWND notepad = ui_test::waitForWindowTitled("my menu.ini - Notepad");
  EXPECT_NE(notepad, nullptr) << "Notepad did not open my menu.ini";
  if (notepad != nullptr) fixture::closeProgramOf(notepad);
  Sleep(300);  // a planted copy, had it started, has logged by now
  EXPECT_TRUE(recorder::read(log).empty()) << "a planted notepad.exe ran";
  EXPECT_EQ(fixture::readFile(path), kMenu);
}

}  // namespace
}  // namespace zarvo::reliability
