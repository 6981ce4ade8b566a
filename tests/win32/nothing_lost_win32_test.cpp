// A whole session on an existing menu file and WIN.INI: opening, launching, Options with
// Cancel and with OK, Back and Edit. The menu file's bytes never change, and of WIN.INI
// only the settings keys may: every other section and key stays as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "close_program.h"
#include "fixture.h"
#include "recorder_log.h"
#include "reliability_fixture.h"

namespace zarvo::reliability {
namespace {

using Profile = std::map<std::string, std::map<std::string, std::string>>;

// WIN.INI as sections of keys, the way the profile calls see it.
Profile readProfile() {
  Profile profile;
  // Section names come from the file itself: the profile calls list keys, not sections.
  const std::string bytes = fixture::readFile(kWinIni);
  size_t at = 0;
  while ((at = bytes.find('[', at)) != std::string::npos) {
    size_t end = bytes.find(']', at);
    if (end == std::string::npos) break;
    if (at == 0 || bytes[at - 1] == '\n') {
      const std::string section = bytes.substr(at + 1, end - at - 1);
      std::vector<char> keys(32768);
      GetProfileStringA(section.c_str(), nullptr, "", keys.data(), static_cast<DWORD>(keys.size()));
      for (const char* key = keys.data(); *key != '\0'; key += lstrlenA(key) + 1) {
        char value[1024];
        GetProfileStringA(section.c_str(), key, "", value, sizeof value);
        profile[section][key] = value;
      }
    }
    at = end;
  }
  return profile;
}

// The file's bytes outside its [Zarvo] section.
std::string outsideOurSection(const std::string& bytes) {
  size_t start = bytes.find("[Zarvo]\r\n");
  if (start == std::string::npos) return bytes;
  size_t end = bytes.find("\r\n[", start);
  return bytes.substr(0, start) + (end == std::string::npos ? "" : bytes.substr(end + 2));
}

class NothingLost : public ReliabilityTest {};

TEST_F(NothingLost, ASessionChangesOnlyTheSettingsKeys) {
  useDirectory("nothing-lost");
  const std::string recorder = recorderAs("rec.exe");
  const std::string data = dir + "\\data.txt";
  fixture::writeFile(data, "data\r\n");
  const std::string menu =
      "; my own notes, kept as written\r\n"
      "[Zarvo]\r\n"
      "Run=" + recorder + " " + data + "\r\n"
      "Sub=...\r\n"
      "\r\n"
      "[Sub]\r\n"
      "Inner=" + recorder + "\r\n"
      "\r\n"
      "[Unused]\r\n"
      "Odd line without equals\r\n";
  fixture::writeFile(menuPath, menu);

  // WIN.INI sections and keys of other programs, and a key of ours the program does not own.
  WriteProfileStringA("ZarvoNeighbour", "Setting", "one, two");
  WriteProfileStringA("ZarvoNeighbour", "Empty", "");
  WriteProfileStringA("Zarvo", "Window Note", "kept");
  SetCurrentDirectoryA(dir.c_str());
  const Profile profileBefore = readProfile();
  const std::string winIniBefore = fixture::readFile(kWinIni);

  const int boxes = fixture::boxesShown();
  create(IDNO);
  ASSERT_EQ(listItems(list), (std::vector<std::string>{"Run", "Sub"}));
  ASSERT_TRUE(open("Run"));
  ASSERT_EQ(recorder::waitFor(log, 1).size(), 1u);
  ASSERT_TRUE(open("Sub"));
  ASSERT_EQ(listItems(list), std::vector<std::string>{"Inner"});
  ASSERT_TRUE(open("Inner"));
  ASSERT_EQ(recorder::waitFor(log, 2).size(), 2u);
  command(CMD_BACK);
  pump();
  ASSERT_EQ(listItems(list), (std::vector<std::string>{"Run", "Sub"}));

  options({IDC_OPT_MAXIMIZED, IDC_OPT_MINIMIZE_SELF, IDCANCEL});
  EXPECT_EQ(fixture::readFile(kWinIni), winIniBefore) << "Cancel wrote to WIN.INI";
  options({IDC_OPT_MAXIMIZED, IDOK});
  command(CMD_EDIT);
  pump();
  // The system's Notepad shows the menu file; it is closed without a change.
  const std::string title = menuPath.substr(menuPath.find_last_of('\\') + 1) + " - Notepad";
  HWND notepad = ui_test::waitForWindowTitled(title.c_str());
  ASSERT_NE(notepad, nullptr) << title;
  fixture::closeProgramOf(notepad);
  command(CMD_BACK);
  pump();

  EXPECT_EQ(fixture::readFile(menuPath), menu) << "the menu file changed";
  EXPECT_EQ(fixture::boxesShown(), boxes) << fixture::lastBox().text;

  Profile expected = profileBefore;
  expected["Zarvo"]["StartApps"] = "3";
  expected["Zarvo"]["Minimize Zarvo"] = "0";
  expected["Zarvo"]["Minimize Secondary"] = "1";
  expected["Zarvo"]["Icons"] = "1";
  expected["Zarvo"]["Hotkey"] = "";
  EXPECT_EQ(readProfile(), expected);
  EXPECT_EQ(outsideOurSection(fixture::readFile(kWinIni)), outsideOurSection(winIniBefore))
      << "WIN.INI changed outside [Zarvo]";

  WriteProfileStringA("ZarvoNeighbour", nullptr, nullptr);
  WriteProfileStringA("Zarvo", "Window Note", nullptr);
}

}  // namespace
}  // namespace zarvo::reliability
