// The real main window started in a folder whose name is long in bytes but well within the
// system's 259 units: a hundred characters of a script of three bytes each, over 300 bytes
// of UTF-8. Every name the system hands over must come whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "close_program.h"
#include "main_window_fixture.h"
#include "recorder_log.h"

namespace zarvo::ui_test {
namespace {

using Items = std::vector<std::string>;

// Letter case folded for ASCII only, as the system folds a path; the other characters stay.
std::string upperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A hundred characters of three bytes each: 日本語のフォルダ repeated.
std::string longJapaneseName() {
  const std::string phrase =
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xAB\xE3\x83\x80";
  std::string name;
  while (name.size() < 300) name += phrase;
  return name.substr(0, 300);
}

std::string windowsFolder() {
  wchar_t wide[MAX_PATH];
  const UINT n = GetWindowsDirectoryW(wide, MAX_PATH);
  char text[4 * MAX_PATH];
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(n), text, sizeof text, nullptr, nullptr);
  return std::string(text, bytes > 0 ? static_cast<size_t>(bytes) : 0);
}

class LongNames : public MainWindowTest {};

TEST_F(LongNames, StartedInAFolderOfAHundredJapaneseCharactersItFindsRunsAndComesBack) {
  useDirectory("long-names");
  const std::string folder = dir + "\\" + longJapaneseName();
  ASSERT_GT(folder.size(), 300u);
  fixture::makeDirectory(folder);
  fixture::makeDirectory(folder + "\\notes");
  fixture::writeFile(folder + "\\notes\\todo.txt", "to do\r\n");
  fixture::writeFile(folder + "\\zarvo.ini",
                     "[Zarvo]\r\n"
                     "Here=rechere.exe notes\\todo.txt\r\n"
                     "Elsewhere=recthere.exe " + windowsFolder() + "\\win.ini\r\n"
                     "Again=recagain.exe\r\n");
  for (const char* name : {"rechere.exe", "recthere.exe", "recagain.exe"}) {
    const std::string copy = folder + "\\" + name;
    ASSERT_TRUE(CopyFileA((folderOfThisExe() + "recorder.exe").c_str(), copy.c_str(), FALSE)) << name;
  }
  // The menu file by its default name, found where Zarvo is started.
  setProfile("Config File", nullptr);
  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  create(IDNO);
  EXPECT_EQ(upperAscii(state.menu.record.path), upperAscii(folder + "\\zarvo.ini"));
  ASSERT_EQ(listItems(list), (Items{"Here", "Elsewhere", "Again"}));
  const int boxes = fixture::boxesShown();

  // A relative file argument in that folder: sent as its full path, run in its folder.
  doubleClick(indexOf("Here"));
  std::vector<recorder::Record> records = recorder::waitFor(log, 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(upperAscii(records[0].args), upperAscii(folder + "\\notes\\todo.txt"));
  EXPECT_EQ(upperAscii(records[0].cwd), upperAscii(folder + "\\notes"));

  // An item that runs in another folder.
  doubleClick(indexOf("Elsewhere"));
  records = recorder::waitFor(log, 2);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(upperAscii(records[1].cwd), upperAscii(windowsFolder()));

  // Back in its own folder afterwards: the third item is found and runs there.
  doubleClick(indexOf("Again"));
  records = recorder::waitFor(log, 3);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(upperAscii(records[2].cwd), upperAscii(folder));
  EXPECT_EQ(fixture::boxesShown(), boxes) << fixture::lastBox().text;

  // Edit opens that menu file in the system's Notepad.
  command(CMD_EDIT);
  pump();
  HWND notepad = waitForWindowTitled("zarvo.ini - Notepad");
  EXPECT_NE(notepad, nullptr) << "Notepad did not open the menu file";
  if (notepad != nullptr) fixture::closeProgramOf(notepad);
  SetCurrentDirectoryA(dir.c_str());
}

}  // namespace
}  // namespace zarvo::ui_test
