// Today's paths under Wine with real programs: which file starts when a name is planted
// beside a document, relative names with a folder, names like sites, URLs, network folders.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fixture.h"
#include "native_view.h"
#include "launch/sequence.h"
#include "menufile/program_list.h"
#include "platform/dos.h"
#include "recorder_log.h"
#include "settings/settings.h"
#include "text/text.h"

namespace zarvo {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string recorderPath() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string full(path, n);
  return full.substr(0, full.find_last_of('\\') + 1) + "recorder.exe";
}

std::string systemFolder() {
  char path[MAX_PATH];
  GetSystemDirectoryA(path, sizeof path);
  return path;
}

// Each copy of the recorder logs beside itself (no ZARVO_RECORDER_LOG), so that the log
// that fills says which file started.
class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    SetEnvironmentVariableA("ZARVO_RECORDER_LOG", nullptr);
    dir = fixture::freshDirectory("paths");
    selectDrive(3);
    ASSERT_EQ(changeDirectory(dir.c_str()), 0);
    initial = saveInitialDirectory();
  }

  // A recorder copied to `path`; returns the log it writes.
  static std::string plant(const std::string& path) {
    EXPECT_TRUE(CopyFileA(recorderPath().c_str(), path.c_str(), FALSE)) << path;
    const std::string log = path.substr(0, path.find_last_of('\\') + 1) + "recorder.log";
    DeleteFileA(log.c_str());
    return log;
  }

  void runItem(const std::string& program, const std::string& rest) {
    char programBuffer[kProgramSize];
    char restBuffer[kRestSize];
    ASSERT_TRUE(copyWhole(programBuffer, program.c_str()));
    ASSERT_TRUE(copyWhole(restBuffer, rest.c_str()));
    launchItem(nullptr, settings, kShowNormal, initial, "Item", programBuffer, restBuffer);
  }

  void expectRestored() {
    char here[MAX_PATH];
    GetCurrentDirectoryA(sizeof here, here);
    EXPECT_EQ(lower(here), lower(initial.directory));
  }

  using NativeView = fixture::NativeView;
  static bool underWow64() { return fixture::underWow64(); }

  static void plantNative(const std::string& path) {
    const NativeView view;
    EXPECT_TRUE(CopyFileA(recorderPath().c_str(), path.c_str(), FALSE)) << path;
  }

  static void removeNative(const std::string& path) {
    const NativeView view;
    DeleteFileA(path.c_str());
  }

  fixture::KeepDirectory keep;
  Settings settings;
  InitialDirectory initial;
  std::string dir;
};

// A program beside a downloaded document never stands in for the system's; a tool found
// only beside its data is still run from there.
TEST_F(Paths, APlantedProgramBesideADocumentIsNotRun) {
  const std::string downloads = dir + "\\downloads";
  fixture::makeDirectory(downloads);
  fixture::writeFile(downloads + "\\readme.txt", "x");
  const std::string name = "zarvo-paths-sys.exe";
  // Only in the system folder a 64-bit program sees. Its log, beside it, lands where the
  // test reads it either way: both are in the same view.
  const std::string systemCopy = systemFolder() + "\\" + name;
  plantNative(systemCopy);
  const std::string systemLog = systemFolder() + "\\recorder.log";
  DeleteFileA(systemLog.c_str());
  const std::string plantedLog = plant(downloads + "\\" + name);
  const std::string data = dir + "\\data";
  fixture::makeDirectory(data);
  fixture::writeFile(data + "\\notes.txt", "x");
  const std::string toolLog = plant(data + "\\zarvo-paths-tool.exe");

  runItem(name, downloads + "\\readme.txt zarvo-paths-tool.exe " + data + "\\notes.txt");
  auto system = recorder::waitFor(systemLog, 1);
  auto tool = recorder::waitFor(toolLog, 1);
  Sleep(200);
  EXPECT_TRUE(recorder::read(plantedLog).empty()) << "the planted copy ran";
  ASSERT_EQ(system.size(), 1u);
  EXPECT_EQ(lower(system[0].module), lower(name));
  EXPECT_EQ(lower(system[0].cwd), lower(downloads)) << "it still runs in the document's folder";
  ASSERT_EQ(tool.size(), 1u);
  expectRestored();
  removeNative(systemCopy);
  DeleteFileA(systemLog.c_str());
}

TEST_F(Paths, RelativeNamesSitesAndUrls) {
  fixture::makeDirectory(dir + "\\notes");
  fixture::writeFile(dir + "\\notes\\todo.txt", "x");
  fixture::makeDirectory(dir + "\\example.com");
  fixture::writeFile(dir + "\\example.com\\index.html", "x");
  const std::string log = plant(dir + "\\rec.exe");
  std::string upperDir = dir;
  upperCaseAscii(upperDir.data());
  struct Row {
    std::string rest;
    std::string cmdline;
    std::string cwd;
  };
  const Row rows[] = {
      {"notes\\todo.txt", "rec.exe " + dir + "\\NOTES\\TODO.TXT", dir + "\\notes"},
      {dir + "\\example.com\\index.html", "rec.exe " + upperDir + "\\EXAMPLE.COM\\INDEX.HTML",
       dir + "\\example.com"},
      {"https://www.example.com/Path", "rec.exe https://www.example.com/Path", dir},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rest);
    DeleteFileA(log.c_str());
    runItem("rec.exe", row.rest);
    auto records = recorder::waitFor(log, 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(lower(records[0].cmdline), lower(row.cmdline));
    EXPECT_EQ(records[0].cmdline.substr(records[0].cmdline.size() - 5),
              row.cmdline.substr(row.cmdline.size() - 5))
        << "the text's own case";
    EXPECT_EQ(lower(records[0].cwd), lower(row.cwd));
    expectRestored();
  }
}

// The 32-bit build on a 64-bit system finds what the 64-bit desktop finds: a program only in
// the 64-bit system folder, and one under the 64-bit Program Files named by %ProgramFiles%.
// The 64-bit build finds the same names.
TEST_F(Paths, ProgramsAreFoundAsTheSixtyFourBitDesktopSeesThem) {
  if (sizeof(void*) == 4 && !underWow64()) GTEST_SKIP() << "a 32-bit system has one view";
  auto variable = [](const char* name) {
    char value[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n == 0 || n >= sizeof value ? std::string() : std::string(value, n);
  };
  // The 64-bit Program Files: %ProgramW6432% for a 32-bit program, %ProgramFiles% for a 64-bit one.
  const std::string programs = variable(underWow64() ? "ProgramW6432" : "ProgramFiles");
  ASSERT_FALSE(programs.empty());
  if (underWow64()) ASSERT_NE(lower(variable("ProgramFiles")), lower(programs)) << "no 32-bit view to show";

  const std::string systemCopy = systemFolder() + "\\zarvo-view-sys64.exe";
  const std::string programsFolder = programs + "\\zarvo-view";
  const std::string programsCopy = programsFolder + "\\rec64.exe";
  {
    const NativeView view;
    CreateDirectoryA(programsFolder.c_str(), nullptr);
  }
  plantNative(systemCopy);
  plantNative(programsCopy);
  if (underWow64())
    ASSERT_EQ(GetFileAttributesA(systemCopy.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the 32-bit system folder must not hold the program";

  const std::string log = dir + "\\view.log";
  SetEnvironmentVariableA("ZARVO_RECORDER_LOG", log.c_str());
  struct Row {
    const char* program;
    std::string started;  // the file that must start
  };
  const Row rows[] = {
      {"zarvo-view-sys64.exe", systemCopy},
      {"%ProgramFiles%\\zarvo-view\\rec64.exe", programsCopy},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.program);
    DeleteFileA(log.c_str());
    // Expanded as the menu file's reader expands an item's program.
    char program[kProgramSize];
    ASSERT_TRUE(expandVariables(row.program, program));
    const int boxes = fixture::boxesShown();
    runItem(program, "");
    EXPECT_EQ(fixture::boxesShown(), boxes) << fixture::lastBox().text;
    auto records = recorder::waitFor(log, 1);
    EXPECT_EQ(records.size(), 1u);
    if (records.size() != 1) continue;
    EXPECT_EQ(lower(records[0].module), lower(row.started.substr(row.started.find_last_of('\\') + 1)));
    expectRestored();
  }
  SetEnvironmentVariableA("ZARVO_RECORDER_LOG", nullptr);
  removeNative(systemCopy);
  removeNative(programsCopy);
  const NativeView view;
  RemoveDirectoryA(programsFolder.c_str());
}

TEST_F(Paths, AnArgumentOnAShareIsFollowedByARunFromTheInitialDirectory) {
  const std::string share = fixture::makeShare("zarvo-server", "docs");
  if (share.empty()) GTEST_SKIP() << "no WINEPREFIX";
  fixture::writeFile(share + "\\doc.txt", "x");
  ASSERT_NE(GetFileAttributesA((share + "\\doc.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  const std::string log = plant(dir + "\\rec.exe");
  runItem("rec.exe", share + "\\doc.txt");
  runItem("rec.exe", "");
  auto records = recorder::waitFor(log, 2);
  ASSERT_EQ(records.size(), 2u);
  if (records[0].args.empty()) std::swap(records[0], records[1]);
  EXPECT_EQ(lower(records[0].cwd).substr(0, share.size()), lower(share));
  EXPECT_EQ(lower(records[1].cwd), lower(dir)) << "the next item runs from the initial directory";
  expectRestored();

  // A launcher started on the share goes back there after every run.
  ASSERT_EQ(changeDirectory(share.c_str()), 0);
  initial = saveInitialDirectory();
  EXPECT_EQ(initial.drive, 0);
  EXPECT_EQ(lower(initial.directory).substr(0, share.size()), lower(share));
  fixture::makeDirectory(dir + "\\arg");
  runItem(dir + "\\rec.exe", dir + "\\arg");
  recorder::waitFor(log, 3);
  expectRestored();
  selectDrive(3);
  changeDirectory(dir.c_str());
}

}  // namespace
}  // namespace zarvo
