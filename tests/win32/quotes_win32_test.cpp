// Quoted names and %NAME% variables in a real menu file, opened in the real main window:
// the recorder child says which program started, with which command line, where.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "recorder_log.h"
#include "reliability_fixture.h"

namespace zarvo::reliability {
namespace {

// CharUpperBuffA works in place on exactly size() bytes, here on the by-value copy, so the
// caller's string keeps its case. The tests use it to build expected command lines, in which file
// arguments come out in capitals, and to make map keys.
std::string upper(std::string s) {
  CharUpperBuffA(s.data(), static_cast<DWORD>(s.size()));
  return s;
}

// Ignores case only: a trailing backslash on one side still makes two names differ.
bool sameFolder(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// The end of the message; expectRefused puts "Cannot start ", the item's name and a colon before
// it and compares the whole text.
const char* const kBadQuotes = "a quote in its program list is not closed, or is out of place.";

class Quotes : public ReliabilityTest {
 protected:
  // Removes what a test made outside its own directory.
  void TearDown() override {
    // Files go before folders because RemoveDirectoryA removes only an empty folder, and each list
    // runs backwards so that a folder made inside another goes first.
    for (auto it = madeFiles.rbegin(); it != madeFiles.rend(); ++it) DeleteFileA(it->c_str());
    for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it) RemoveDirectoryA(it->c_str());
    for (const std::string& name : variables) SetEnvironmentVariableA(name.c_str(), nullptr);
    ReliabilityTest::TearDown();
  }

  void folder(const std::string& path) {
    // Only a folder made by this call is recorded, so one that already existed survives TearDown.
    // The check compares the whole attribute value: a plain file fails it, and so does a folder
    // with a further attribute such as hidden.
    if (CreateDirectoryA(path.c_str(), nullptr)) madeFolders.push_back(path);
    ASSERT_EQ(GetFileAttributesA(path.c_str()), FILE_ATTRIBUTE_DIRECTORY) << path;
  }
  void recorderAt(const std::string& path) {
    std::string recorder = folderOfThisExe() + "recorder.exe";
    // FALSE lets the copy replace a file left by an earlier run. A failed assertion leaves only
    // this helper, not the test that called it.
    ASSERT_TRUE(CopyFileA(recorder.c_str(), path.c_str(), FALSE)) << path;
    madeFiles.push_back(path);
  }
  void file(const std::string& path) {
    fixture::writeFile(path, "x");
    madeFiles.push_back(path);
  }
  // Changes this process's own environment, which the window reads too because it runs in the test
  // process. TearDown deletes the variable and does not bring back an earlier value.
  void variable(const std::string& name, const std::string& value) {
    SetEnvironmentVariableA(name.c_str(), value.c_str());
    variables.push_back(name);
  }

  // Opens `item` and expects it to be refused with the quotes message, nothing started.
  void expectRefused(const std::string& item) {
    // The answer is set up first because the box comes up while open() is still running. Counting
    // boxes from before lets one test call this more than once.
    fixture::answerNextBox(IDOK);
    const int before = fixture::boxesShown();
    ASSERT_TRUE(open(item));
    EXPECT_EQ(fixture::boxesShown(), before + 1);
    EXPECT_EQ(fixture::lastBox().text, "Cannot start " + item + ": " + kBadQuotes);
    // A program started by mistake needs time to write its log; read at once, an empty log would
    // prove nothing.
    Sleep(300);
    EXPECT_TRUE(recorder::read(log).empty()) << item << " started something";
  }

  std::vector<std::string> madeFiles, madeFolders, variables;
};

TEST_F(Quotes, QuotedProgramAndQuotedFileWithSpaces) {
  useDirectory("quotes-accept");
  folder("C:\\some folder");
  recorderAt("C:\\some folder\\rec.exe");
  // What an unquoted command line would start instead: the system tries "C:\some" first.
  recorderAt("C:\\some.exe");
  folder("C:\\my files");
  file("C:\\my files\\a b.txt");
  fixture::writeFile(menuPath,
                     "[Zarvo]\r\nDoc=\"C:\\some folder\\rec.exe\", \"C:\\my files\\a b.txt\"\r\n");
  SetCurrentDirectoryA(dir.c_str());
  create(IDNO);

  ASSERT_TRUE(open("Doc"));
  std::vector<recorder::Record> records = recorder::waitFor(log, 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].module, "rec.exe");
  // The program keeps the case written in the menu file while the file argument is in capitals,
  // and each has its own quotes, so the spaces split neither.
  EXPECT_EQ(records[0].cmdline, "\"C:\\some folder\\rec.exe\" \"C:\\MY FILES\\A B.TXT\"");
  EXPECT_EQ(records[0].args, "\"C:\\MY FILES\\A B.TXT\"");
  EXPECT_TRUE(sameFolder(records[0].cwd, "C:\\my files")) << records[0].cwd;
  // A second program may log later than the first, so the log is read again after a pause.
  Sleep(200);
  EXPECT_EQ(recorder::read(log).size(), 1u) << "nothing else started";
}

TEST_F(Quotes, VariablesNameRealFolders) {
  useDirectory("quotes-variables");
  const std::string recorder = recorderAs("rec.exe");
  const std::string spaced = dir + "\\my folder";
  folder(spaced);
  variable("ZARVO_TEST_FOLDER", spaced);
  char profile[MAX_PATH];
  DWORD n = GetEnvironmentVariableA("USERPROFILE", profile, sizeof profile);
  ASSERT_TRUE(n > 0 && n < sizeof profile) << "USERPROFILE is set for every program";
  ASSERT_EQ(GetFileAttributesA(profile), FILE_ATTRIBUTE_DIRECTORY) << profile;
  // The variable was set in capitals and is named here in small letters, so the lookup must ignore
  // case. Its value holds a space and has no quotes around it, yet must stay one folder. One item
  // separates with a space, the other with a comma.
  fixture::writeFile(menuPath, "[Zarvo]\r\nMine=" + recorder + " %zarvo_test_folder%\r\nHome=" +
                                   recorder + ", %USERPROFILE%\r\n");
  SetCurrentDirectoryA(dir.c_str());
  create(IDNO);

  struct Row {
    const char* item;
    std::string folder;
  };
  const Row rows[] = {{"Mine", spaced}, {"Home", profile}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    // Emptying the log for each row makes the single record belong to that row's program.
    DeleteFileA(log.c_str());
    ASSERT_TRUE(open(row.item));
    std::vector<recorder::Record> records = recorder::waitFor(log, 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].args, "") << "a folder is the working directory, not text";
    EXPECT_TRUE(sameFolder(records[0].cwd, row.folder)) << records[0].cwd;
  }
  char after[MAX_PATH];
  GetCurrentDirectoryA(sizeof after, after);
  EXPECT_TRUE(sameFolder(after, dir)) << "the initial directory is back";
}

TEST_F(Quotes, LaterQuotedProgramGetsAnExpandedQuotedArgument) {
  useDirectory("quotes-later");
  const std::string first = recorderAs("rec.exe");
  folder(dir + "\\some folder");
  recorderAt(dir + "\\some folder\\rec2.exe");
  folder(dir + "\\my files");
  file(dir + "\\my files\\a b.txt");
  variable("ZARVO_TEST_FILES", dir + "\\my files");
  fixture::writeFile(menuPath, "[Zarvo]\r\nBoth=" + first + " \"" + dir +
                                   "\\some folder\\rec2.exe\" \"%ZARVO_TEST_FILES%\\a b.txt\"\r\n");
  SetCurrentDirectoryA(dir.c_str());
  create(IDNO);

  ASSERT_TRUE(open("Both"));
  std::vector<recorder::Record> records = recorder::waitFor(log, 2);
  ASSERT_EQ(records.size(), 2u);
  // The two programs run side by side and may log in either order, so records are found by module
  // name. The counts are checked first because operator[] would quietly add an empty record for a
  // missing name.
  std::map<std::string, recorder::Record> byModule;
  for (const auto& r : records) byModule[upper(r.module)] = r;
  ASSERT_EQ(byModule.count("REC.EXE"), 1u);
  ASSERT_EQ(byModule.count("REC2.EXE"), 1u);
  EXPECT_EQ(byModule["REC.EXE"].args, "");
  const recorder::Record& second = byModule["REC2.EXE"];
  EXPECT_EQ(second.cmdline,
            "\"" + upper(dir) + "\\SOME FOLDER\\REC2.EXE\" \"" + upper(dir) + "\\MY FILES\\A B.TXT\"");
  EXPECT_TRUE(sameFolder(second.cwd, dir + "\\my files")) << second.cwd;
  // The later program of an item starts minimized and without taking the focus.
  EXPECT_EQ(second.show, SW_SHOWMINNOACTIVE);
}

// First opens a quote that its line never closes; Later has a letter straight after a closing
// quote. Later's first program is well formed, yet it must not start either, so the whole line has
// to be checked before anything runs.
TEST_F(Quotes, AQuoteOutOfPlaceStartsNothing) {
  useDirectory("quotes-bad");
  const std::string recorder = recorderAs("rec.exe");
  fixture::writeFile(menuPath, "[Zarvo]\r\nFirst=\"" + recorder + "\r\nLater=" + recorder +
                                   " \"a b\"c\r\n");
  SetCurrentDirectoryA(dir.c_str());
  create(IDNO);
  expectRefused("First");
  expectRefused("Later");
}

}  // namespace
}  // namespace zarvo::reliability
