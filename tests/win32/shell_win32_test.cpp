// Items that the system opens (documents, shortcuts, addresses) and items run as
// administrator, on the real main window: file kinds registered by the test in the prefix,
// under HKLM\Software\Classes (Wine reads no kinds from HKCU), each pointing at a copy of the
// recorder, which logs what it was given.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fixture.h"
#include "platform/shell.h"
#include "reliability_fixture.h"
#include "recorder_log.h"
#include "resource.h"

namespace zarvo {
namespace {

// Opens `key` under `root`, creating it and any missing parents, and writes one text value. A null
// `name` writes the key's default value. The result is the first failing registry code or
// ERROR_SUCCESS, so the caller can assert on it with the key's name.
LONG setValue(HKEY root, const std::string& key, const char* name, const std::string& value) {
  HKEY opened;
  LONG result = RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr);
  if (result != ERROR_SUCCESS) return result;
  // REG_SZ data is counted with its terminating NUL, hence the one added to the size; an empty
  // value is stored as a single byte.
  result = RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1));
  RegCloseKey(opened);
  return result;
}

constexpr const char* kClasses = "Software\\Classes\\";

// Fixture for items opened through registered file kinds. SetUp and TearDown must name the same
// class keys, because the keys are machine-wide and outlive the process.
class ShellItems : public reliability::ReliabilityTest {
 protected:
  void SetUp() override {
    useDirectory("shell-items");
    viewer = recorderAs("viewer.exe");
    recorder = recorderAs("rec.exe");
    fixture::makeDirectory(dir + "\\work");
    // .zvd opens and runs as administrator; .zvo only opens; .zvn is no kind at all; the
    // zarvotest: scheme is an address the viewer takes.
    const std::string command = "\"" + viewer + "\" ";
    // A null name sends each value to the key's default, where the system looks up a kind and its
    // command. The first word of each command names the verb, so a record's arguments tell which
    // one ran: "open", "runas" or "address". Creating a key creates its parents too, so the map's
    // sorted order does no harm.
    for (const auto& [key, value] : std::map<std::string, std::string>{
             {".zvd", "ZarvoTest.Document"},
             {"ZarvoTest.Document\\shell\\open\\command", command + "open \"%1\""},
             {"ZarvoTest.Document\\shell\\runas\\command", command + "runas \"%1\""},
             {".zvo", "ZarvoTest.OpenOnly"},
             {"ZarvoTest.OpenOnly\\shell\\open\\command", command + "open \"%1\""},
             {"zarvotest", "URL:Zarvo test address"},
             {"zarvotest\\shell\\open\\command", command + "address %1"}})
      ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, kClasses + key, nullptr, value), ERROR_SUCCESS) << key;
    // The system takes a class for an address scheme when a value named "URL Protocol" is present.
    // Its text does not matter, so it is left empty.
    ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, std::string(kClasses) + "zarvotest", "URL Protocol", ""), ERROR_SUCCESS);
    // One file for each case: a kind with both verbs, a kind with only "open", and an extension
    // that no key names.
    for (const char* name : {"report.zvd", "notes.zvo", "plain.zvn"}) fixture::writeFile(dir + "\\" + name, "x");
    // The arguments and folder stored in the shortcut appear nowhere in the menu line, so finding
    // them in the log proves that the shortcut itself was resolved.
    makeShortcut(dir + "\\tool.lnk", recorder, "from-shortcut", dir + "\\work");
  }

  // The kinds hold nested keys, so the whole tree under each is deleted. The results are ignored:
  // after a SetUp that stopped halfway some keys are simply not there. The base class cleans up
  // last.
  void TearDown() override {
    for (const char* key : {".zvd", ".zvo", "ZarvoTest.Document", "ZarvoTest.OpenOnly", "zarvotest"})
      RegDeleteTreeA(HKEY_LOCAL_MACHINE, (std::string(kClasses) + key).c_str());
    reliability::ReliabilityTest::TearDown();
  }

  // Builds a .lnk file with the shell's own link object. It returns void because the ASSERT macros
  // leave with a plain return; a failure here ends only this function, but gtest then skips the
  // test body.
  static void makeShortcut(const std::string& path, const std::string& target, const std::string& arguments,
                           const std::string& folder) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    IShellLinkW* link = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                           reinterpret_cast<void**>(&link))));
    // Each byte becomes one UTF-16 unit, which is right for ASCII only. Paths and arguments given
    // to makeShortcut must keep to that.
    auto wide = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };
    link->SetPath(wide(target).c_str());
    link->SetArguments(wide(arguments).c_str());
    link->SetWorkingDirectory(wide(folder).c_str());
    IPersistFile* file = nullptr;
    // The link object keeps its properties in memory; the same object writes them to disk through
    // its second interface, so they must all be set before Save.
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
    EXPECT_TRUE(SUCCEEDED(file->Save(wide(path).c_str(), TRUE)));
    // Both interface pointers are released before CoUninitialize, since they may not be used once
    // COM is shut down on this thread.
    file->Release();
    link->Release();
    CoUninitialize();
  }

  // Moves the selection without opening the item. The tests use it where they press Enter
  // themselves, with the modifier keys that the case needs.
  void select(const std::string& item) {
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(indexOf(item)), 0);
  }

  // The records of `module` (lower case) among `records`.
  static std::vector<recorder::Record> of(const std::vector<recorder::Record>& records, const std::string& module) {
    std::vector<recorder::Record> found;
    for (const recorder::Record& r : records) {
      std::string name = r.module;
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which a plain char above 0x7F can be.
      for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
      if (name == module) found.push_back(r);
    }
    return found;
  }

  std::string viewer, recorder;
};

// What the system opens, opens with the program set for its kind, in the item's show mode and
// with a folder after it as its working directory; what it cannot is told in Zarvo's words.
TEST_F(ShellItems, DocumentsShortcutsAndAddressesOpenAsTheSystemOpensThem) {
  const std::string work = dir + "\\work";
  fixture::writeFile(menuPath, "[Zarvo]\r\nDoc=" + dir + "\\report.zvd " + work + "\r\nLink=" + dir +
                                   "\\tool.lnk\r\nAddress=zarvotest://page/A?b=1\r\nNone=" + dir +
                                   "\\plain.zvn\r\nGone=" + dir + "\\gone.zvd\r\n");
  SetCurrentDirectoryA(dir.c_str());
  create(IDNO);
  char program[MAX_PATH];
  // These three lookups ask the registry without starting anything: a kind with a program, an
  // extension without a kind, and a kind that lacks the one verb asked for.
  ASSERT_TRUE(associatedProgram((dir + "\\report.zvd").c_str(), ShellVerb::Open, program, sizeof program));
  EXPECT_EQ(lstrcmpiA(program, viewer.c_str()), 0) << program;
  EXPECT_FALSE(associatedProgram((dir + "\\plain.zvn").c_str(), ShellVerb::Open, program, sizeof program));
  EXPECT_FALSE(associatedProgram((dir + "\\notes.zvo").c_str(), ShellVerb::RunAs, program, sizeof program));

  // Boxes are compared with this starting count, so ones shown earlier do not disturb the test.
  int boxes = fixture::boxesShown();
  select("Doc");
  press(VK_RETURN, false, true);  // Ctrl+Enter: maximized
  ASSERT_TRUE(open("Link"));
  ASSERT_TRUE(open("Address"));
  // The three recorders are separate processes and may log in any order. The records are therefore
  // told apart by module and by first argument, never by position.
  const std::vector<recorder::Record> records = recorder::waitFor(log, 3);
  EXPECT_EQ(fixture::boxesShown(), boxes) << fixture::lastBox().text;
  const std::vector<recorder::Record> viewed = of(records, "viewer.exe");
  ASSERT_EQ(viewed.size(), 2u);
  std::map<std::string, recorder::Record> byArgs;
  // Keyed by the verb word: `open "...report.zvd"` is filed under "open" and the address under
  // "address".
  for (const recorder::Record& r : viewed) byArgs[r.args.substr(0, r.args.find(' '))] = r;
  // Paths are compared without regard to case, as the file system treats them. The address below
  // is compared exactly, so a changed capital in "page/A" would fail.
  EXPECT_EQ(lstrcmpiA(byArgs["open"].args.c_str(), ("open \"" + dir + "\\report.zvd\"").c_str()), 0)
      << byArgs["open"].args;
  EXPECT_EQ(lstrcmpiA(byArgs["open"].cwd.c_str(), work.c_str()), 0) << "the folder after it";
  EXPECT_EQ(byArgs["open"].show, SW_SHOWMAXIMIZED);
  EXPECT_EQ(byArgs["address"].args, "address zarvotest://page/A?b=1") << "the address as written";
  const std::vector<recorder::Record> linked = of(records, "rec.exe");
  ASSERT_EQ(linked.size(), 1u);
  EXPECT_EQ(linked[0].args, "from-shortcut") << "the shortcut's own arguments";
  EXPECT_EQ(lstrcmpiA(linked[0].cwd.c_str(), work.c_str()), 0) << "and its own folder";

  // Two different reasons for failing: plain.zvn exists but its extension has no kind, while
  // gone.zvd has a kind but no file. Each must get its own message.
  const struct {
    const char* item;
    std::string told;
  } failures[] = {{"None", dir + "\\plain.zvn: no program is set to open .zvn files"},
                  {"Gone", dir + "\\gone.zvd: the file or folder does not exist"}};
  for (const auto& f : failures) {
    SCOPED_TRACE(f.item);
    ASSERT_TRUE(open(f.item));
    // The count goes up before the comparison, so each pass expects exactly one new box.
    ASSERT_EQ(fixture::boxesShown(), ++boxes);
    EXPECT_EQ(fixture::lastBox().text, "Could not start:\n" + f.told);
  }
  EXPECT_EQ(recorder::read(log).size(), 3u) << "nothing else opened";
}

// Ctrl+Shift+Enter: every program by "runas", with its command line, directory and show; a
// document by its kind's "runas", or told when its kind has none.
TEST_F(ShellItems, RunAsAdministratorElevatesEveryProgramAndUsesTheKindsVerb) {
  // The first line holds two programs: the recorder followed by its folder, then the viewer with
  // neither folder nor arguments. The remaining items are one document whose kind has "runas" and
  // one whose kind lacks it.
  fixture::writeFile(menuPath, "[Zarvo]\r\nPrograms=" + recorder + " " + dir + "\\work " + viewer +
                                   "\r\nDoc=" + dir + "\\report.zvd\r\nOpen only=" + dir + "\\notes.zvo\r\n");
  SetCurrentDirectoryA(dir.c_str());
  create(IDNO);
  int boxes = fixture::boxesShown();
  select("Programs");
  // The second argument of `press` is Shift and the third Ctrl.
  press(VK_RETURN, true, true);
  select("Doc");
  press(VK_RETURN, true, true);
  // Three records: two from the programs on one line and one from the document.
  const std::vector<recorder::Record> records = recorder::waitFor(log, 3);
  EXPECT_EQ(fixture::boxesShown(), boxes) << fixture::lastBox().text;
  const std::vector<recorder::Record> programs = of(records, "rec.exe");
  ASSERT_EQ(programs.size(), 1u);
  EXPECT_EQ(lstrcmpiA(programs[0].cwd.c_str(), (dir + "\\work").c_str()), 0);
  EXPECT_EQ(programs[0].show, SW_SHOWNORMAL);
  std::map<std::string, recorder::Record> viewed;
  // The viewer started as a program has no arguments. With no space to find, substr takes the
  // whole empty text, so its record is filed under the empty key, apart from "runas".
  for (const recorder::Record& r : of(records, "viewer.exe")) viewed[r.args.substr(0, r.args.find(' '))] = r;
  // Asserted before the lookups below, because operator[] would quietly add an empty record for a
  // missing key.
  ASSERT_EQ(viewed.size(), 2u) << "the second program, and the document";
  EXPECT_EQ(viewed[""].show, SW_SHOWMINNOACTIVE) << "Minimize Secondary";
  EXPECT_EQ(lstrcmpiA(viewed["runas"].args.c_str(), ("runas \"" + dir + "\\report.zvd\"").c_str()), 0)
      << viewed["runas"].args;

  select("Open only");
  press(VK_RETURN, true, true);
  // The .zvo kind registers only "open", so the elevated request ends in a message and is not
  // turned into an ordinary opening.
  ASSERT_EQ(fixture::boxesShown(), ++boxes);
  EXPECT_EQ(fixture::lastBox().text, "Could not start:\n" + dir +
                                         "\\notes.zvo: no program is set to open this kind of file as administrator");
  // The request held for that opening only: Enter opens the document as usual.
  press(VK_RETURN);
  // The selection is still on "Open only", so the plain Enter adds the fourth record, and the box
  // count stays where the refusal left it.
  EXPECT_EQ(recorder::waitFor(log, 4).size(), 4u);
  EXPECT_EQ(fixture::boxesShown(), boxes);
}

}  // namespace
}  // namespace zarvo
