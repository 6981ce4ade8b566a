// Text in any script under Wine: the process's code page, text from the system, menu files
// in UTF-8, UTF-16 and the legacy code page, and WIN.INI kept whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "platform/codepage.h"
#include "platform/dos.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "launch/search.h"
#include "recorder_log.h"
#include "reliability_fixture.h"
#include "settings/settings.h"

namespace zarvo {
namespace {

using Items = std::vector<std::string>;

// Spelled as UTF-8 bytes so that the tests do not depend on how the compiler reads the source. The
// first name is 7 bytes for 6 characters, the second 9 bytes for 3, which sets byte counts and
// character counts apart in the tests below.
const std::string kJuergen = "J\xC3\xBCrgen";              // Jürgen
const std::string kNihongo = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語

// A UTF-8 byte never yields more than one UTF-16 unit, so a buffer as long as the input is enough:
// 9 bytes of kNihongo become 3 units. The conversion returns 0 for empty input and on failure, and
// both give an empty string.
std::wstring wide(const std::string& utf8) {
  std::wstring out(utf8.size() + 1, L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                                    static_cast<int>(out.size()));
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

// The reverse of `wide`. One UTF-16 unit needs at most 3 bytes, and a surrogate pair needs 4 for
// its two units, so three bytes for each unit always suffice. Failure and empty input again give
// an empty string.
std::string utf8Of(const std::wstring& text) {
  std::string out(text.size() * 3 + 1, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                    static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

// The list's items through the wide call, so that no code page stands between.
Items wideItems(HWND list) {
  Items out;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXTLEN leaves out the NUL that LB_GETTEXT writes, so one unit is added here and cut
    // off again by the resize below.
    std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    const LRESULT n = SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    out.push_back(utf8Of(text));
  }
  return out;
}

// A byte-order mark, then the low byte of each unit first: "J" becomes 4A 00. The bytes are
// appended as a list because half of them are zero for ASCII text, and a C string would end at the
// first.
std::string utf16le(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (wchar_t unit : wide(utf8)) out += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return out;
}

// The same with the high byte first, behind the mark FE FF: U+65E5 becomes 65 E5.
std::string utf16be(const std::string& utf8) {
  std::string out = "\xFE\xFF";
  for (wchar_t unit : wide(utf8)) out += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
  return out;
}

// Folds ASCII letters only and leaves bytes from 0x80 up alone, so UTF-8 sequences stay intact. It
// lets paths be compared when the system returns them in another case.
std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The test program carries the product's manifest, so every ...A call here speaks UTF-8
// as zarvo.exe's do.
TEST(CodePage, TheProcessRunsInUtf8) {
  // 65001 is CP_UTF8. The tests below hand UTF-8 strings straight to ...A calls, so under another
  // code page they would name different files.
  EXPECT_EQ(GetACP(), 65001u);
  EXPECT_EQ(GetOEMCP(), 65001u);
}

// The legacy code page has to be found apart from GetACP, which reports UTF-8 in this process. The
// rows cover one byte growing to two or three, as with 0x80 to the euro sign, and pairs of bytes
// in 932 becoming one character.
TEST(CodePage, TheLegacyCodePageIsTheSystemsAndConverts) {
  EXPECT_EQ(legacyCodePage(), 1252) << "Wine's default locale";
  const struct {
    int codePage;
    std::string bytes, text;
  } rows[] = {
      {1252, "J\xFCrgen", kJuergen},
      {1252, "\x80", "\xE2\x82\xAC"},
      {932, "\x93\xFA\x96\x7B\x8C\xEA", kNihongo},
      {932, "\xB1", "\xEF\xBD\xB1"},
  };
  for (const auto& row : rows) {
    char out[64];
    // The result counts the UTF-8 bytes without the NUL: 6 bytes of 1252 give 7 for the first row.
    EXPECT_EQ(legacyToUtf8(row.codePage, row.bytes.data(), static_cast<int>(row.bytes.size()), out, sizeof out),
              static_cast<int>(row.text.size()));
    EXPECT_EQ(std::string(out), row.text);
  }
  // The euro sign takes 3 bytes and the NUL a fourth, so three are too few. The call reports -1
  // and leaves an empty string, not a piece of a character.
  char small[3];
  EXPECT_EQ(legacyToUtf8(1252, "\x80", 1, small, sizeof small), -1) << "no room for the NUL";
  EXPECT_STREQ(small, "");
}

TEST(SystemText, AnEnvironmentValueComesWhole) {
  const std::string value = kJuergen + "\xE6\x97\xA5";  // 10 bytes, 7 characters
  SetEnvironmentVariableW(L"ZARVO_WIDE", wide(value).c_str());
  char buffer[64];
  EXPECT_EQ(environmentVariable("ZARVO_WIDE", buffer, sizeof buffer), 10);
  EXPECT_EQ(std::string(buffer), value);
  // Ten bytes of value leave no place for the NUL. The length still comes back, so a caller sees
  // the overflow when the result is not below the buffer's size, and the buffer is left empty. The
  // lower-case name finds the variable as well.
  char tight[10];
  EXPECT_EQ(environmentVariable("zarvo_wide", tight, sizeof tight), 10) << "no room for the NUL";
  EXPECT_STREQ(tight, "");
  // A variable that is set but empty gives 0, and one that is not set gives -1; callers can tell
  // the two apart.
  SetEnvironmentVariableW(L"ZARVO_WIDE", L"");
  EXPECT_EQ(environmentVariable("ZARVO_WIDE", buffer, sizeof buffer), 0);
  SetEnvironmentVariableW(L"ZARVO_WIDE", nullptr);
  EXPECT_EQ(environmentVariable("ZARVO_WIDE", buffer, sizeof buffer), -1);
}

TEST(SystemText, AnotherDrivesDirectoryAndThePathComeWhole) {
  const std::string folder = fixture::freshDirectoryOnSecondDrive("text-" + kJuergen + kNihongo);
  wchar_t back[32768];
  // The current directory belongs to the whole process, so it is saved here and put back at the
  // end for the tests that follow.
  GetCurrentDirectoryW(sizeof back / sizeof back[0], back);
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
  // The other drive's directory is kept in its "=Z:" variable.
  ASSERT_EQ(changeDirectory(folder.c_str()), 0);
  char directory[1024];
  // Drives are numbered from A as 1, so 26 is Z. The process stands on C: at this point, and the
  // answer must be the folder chosen for the other drive.
  ASSERT_TRUE(currentDirectory(26, directory, sizeof directory));
  EXPECT_EQ(lower(directory), lower(folder));

  // PATH holding that folder finds a program there.
  fixture::writeFile(folder + "\\zarvotext.exe", "MZ");
  std::wstring path(32768, L'\0');
  // An environment value cannot exceed 32767 units, so the buffer always holds it. The call
  // returns the length without the NUL, which becomes the string's size.
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size())));
  SetEnvironmentVariableW(L"PATH", (wide(folder) + L";" + path).c_str());
  char found[1024];
  // The outcome is kept in a variable and asserted only after PATH and the directory are restored,
  // because a failing ASSERT leaves the test at once.
  const bool searched = findProgram("zarvotext", "C:\\", "C:\\", found, sizeof found) == Search::Found;
  SetEnvironmentVariableW(L"PATH", path.c_str());
  SetCurrentDirectoryW(back);
  ASSERT_TRUE(searched);
  EXPECT_EQ(lower(found), lower(folder + "\\zarvotext.exe"));
}

// WIN.INI's bytes, as the tests see them.
std::string winIni() { return fixture::readFile(reliability::kWinIni); }

// Puts WIN.INI's bytes in place and has the profile calls read them afresh.
void setWinIni(const std::string& bytes) {
  fixture::writeFile(reliability::kWinIni, bytes);
  WriteProfileStringA(nullptr, nullptr, nullptr);
}

// A name the system would hand over longer than the 259 units Zarvo takes is refused as
// too long: never cut, and never taken for no name at all (which reads as "here").
TEST(SystemText, ANameLongerThanZarvoTakesIsRefusedAsTooLong) {
  // The limit counts UTF-16 units, not bytes, so the names are built from three-byte characters to
  // make the two differ.
  const std::string folder = fixture::freshDirectory("text-long");
  std::string name;
  while (name.size() < 3 * 240) name += kNihongo;  // 240 characters, 720 bytes
  FileRecord record;
  // Within the limit once full: found, and recorded whole.
  fixture::writeFile(folder + "\\" + name.substr(0, 3 * 100) + ".ini", "[Zarvo]\r\n");
  // 100 characters are 300 bytes: over 259 as bytes but within it as units, so a check that
  // counted bytes would refuse this name. Cutting at a multiple of 3 keeps the last character
  // whole.
  const std::string fits = folder + "\\" + name.substr(0, 3 * 100) + ".ini";
  ASSERT_GE(openFile(fits.c_str(), record, kOfExist), 0);
  EXPECT_EQ(std::string(record.path), fits);
  // Past it: the full form of a relative name is over 259 units.
  wchar_t back[32768];
  GetCurrentDirectoryW(sizeof back / sizeof back[0], back);
  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  // The relative name is 244 units with its extension and would pass alone; the folder in front
  // takes it over. Opening and creating must both refuse it with the same code.
  EXPECT_EQ(openFile((name + ".ini").c_str(), record, kOfExist), kFileError);
  EXPECT_EQ(record.errorCode, ERROR_FILENAME_EXCED_RANGE);
  EXPECT_EQ(openFile((name + ".ini").c_str(), record, kOfCreate | kOfWrite), kFileError);
  EXPECT_EQ(record.errorCode, ERROR_FILENAME_EXCED_RANGE);
  // Looks for the first 80 characters, 240 bytes, as a relative name, so it must run while the
  // test folder is still the current directory.
  EXPECT_FALSE(fixture::exists(name.substr(0, 3 * 80))) << "nothing made under a cut name";
  // Another drive's directory changed to a name too long is refused as that, not as missing.
  EXPECT_EQ(changeDirectory(("Z:" + folder.substr(2) + "\\" + name).c_str()), ERROR_FILENAME_EXCED_RANGE);
  SetCurrentDirectoryW(back);
}

// WIN.INI is shared with the rest of the prefix, so its bytes are saved first and put back at the
// end.
TEST(WinIni, AFileNotInUtf8ChangesOnlyTheKeysValue) {
  const std::string saved = winIni();
  // A lone FC byte is not valid UTF-8, which is what makes the whole file count as legacy text.
  // Together with the 932 section no single code page reads the file properly, so its other bytes
  // have to pass through unconverted.
  const std::string latin = "[Other]\r\nName=J\xFCrgen\r\n\r\n";
  const std::string japanese = "[Japan]\r\nName=\x93\xFA\x96\x7B\r\n";
  // Section and key match without regard to case, and the file's own spelling stays: "StartApps =
  // 1" becomes "StartApps =3", with everything up to the equals sign kept. A new key goes before
  // the blank line that ends the section. In the last row the StartApps under [Japan] must keep
  // its 7.
  const struct {
    const char* name;
    std::string before;
    const char *key, *value;
    std::string after;
  } rows[] = {
      {"a value replaced", latin + "[Zarvo]\r\nStartApps = 1\r\nOther=x\r\n\r\n" + japanese, "startapps", "3",
       latin + "[Zarvo]\r\nStartApps =3\r\nOther=x\r\n\r\n" + japanese},
      {"a key added after the section's last", latin + "[zarvo]\r\nOther=x\r\n\r\n" + japanese, "StartApps", "2",
       latin + "[zarvo]\r\nOther=x\r\nStartApps=2\r\n\r\n" + japanese},
      {"a section added at the end", latin + japanese, "StartApps", "1",
       latin + japanese + "[Zarvo]\r\nStartApps=1\r\n"},
      {"a file without a last line end", latin + "[Zarvo]\r\nA=1", "StartApps", "1",
       latin + "[Zarvo]\r\nA=1\r\nStartApps=1\r\n"},
      {"a key of another section is not ours", latin + "[Zarvo]\r\n" + japanese + "StartApps=7\r\n", "StartApps",
       "1", latin + "[Zarvo]\r\nStartApps=1\r\n" + japanese + "StartApps=7\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    setWinIni(row.before);
    ASSERT_TRUE(writeProfileString("Zarvo", row.key, row.value));
    // The whole file is compared, so one byte changed outside the key fails the row.
    EXPECT_EQ(winIni(), row.after);
    // The default of -1 is the value of no row, so a key that the profile calls miss cannot pass.
    EXPECT_EQ(readProfileInt("Zarvo", row.key, -1), std::stoi(row.value)) << "the profile calls see it";
  }

  // Settings saved beside sections in 1252 and 932, and a "Config File" in 1252.
  setWinIni(latin + "[Zarvo]\r\nConfig File=C:\\" "J\xFC" "rgen\\menu.ini\r\n\r\n" + japanese);
  // The last member is left out and takes its default, which is written as Icons=1. The "Config
  // File" line is not among the keys saved, so it keeps its place and its FC byte, and the new
  // keys follow it in order.
  ASSERT_TRUE(writeSettings(Settings{1, 0, 3, {}}));
  EXPECT_EQ(winIni(), latin +
                          "[Zarvo]\r\nConfig File=C:\\J\xFCrgen\\menu.ini\r\nMinimize Zarvo=1\r\n"
                          "Minimize Secondary=0\r\nStartApps=3\r\nIcons=1\r\nHotkey=\r\n\r\n" +
                          japanese);
  const Settings back = readSettings();
  EXPECT_EQ(back.minimizeSelf, 1);
  EXPECT_EQ(back.configuredMode, 3);
  char name[256];
  readProfileString("Zarvo", "Config File", "", name, sizeof name);
  EXPECT_EQ(std::string(name), "C:\\" + kJuergen + "\\menu.ini") << "read as the legacy code page wrote it";

  // A file in UTF-8 is left to the profile calls.
  setWinIni("[Other]\r\nName=" + kJuergen + "\r\n");
  ASSERT_TRUE(writeProfileString("Zarvo", "StartApps", "2"));
  // Only the name is looked for, not the whole file, because here the profile calls decide how the
  // rest is laid out.
  EXPECT_NE(winIni().find("Name=" + kJuergen), std::string::npos);
  EXPECT_EQ(readProfileInt("Zarvo", "StartApps", -1), 2);
  setWinIni(saved);
}

class MenuText : public reliability::ReliabilityTest {};

TEST_F(MenuText, NamesInUtf8ListAndStartAsWritten) {
  useDirectory("text-utf8");
  // Program and data folders differ, so the logged working directory cannot be right merely
  // because the program lives there.
  const std::string programs = dir + "\\" + kJuergen + kNihongo;
  const std::string data = dir + "\\" + kJuergen;
  fixture::makeDirectory(programs);
  fixture::makeDirectory(data);
  ASSERT_TRUE(CopyFileA((reliability::folderOfThisExe() + "recorder.exe").c_str(), (programs + "\\rec.exe").c_str(),
                        FALSE));
  // Set through the wide call, so the variable is correct whatever the code page; the test then
  // depends only on how the product expands it.
  SetEnvironmentVariableW(L"ZARVO_DATA", wide(data).c_str());
  fixture::writeFile(menuPath, "[Zarvo]\r\n" + kJuergen + "s Notizen=" + programs + "\\rec.exe, " + data +
                                   "\r\n" + kNihongo + "=" + programs + "\\rec.exe, %ZARVO_DATA%\r\n");
  create(IDNO);
  // Both names must come back in menu order and unchanged, which shows that the list box received
  // whole characters.
  EXPECT_EQ(wideItems(list), (Items{kJuergen + "s Notizen", kNihongo}));

  ASSERT_TRUE(open(kJuergen + "s Notizen"));
  std::vector<recorder::Record> records = recorder::waitFor(log, 1);
  ASSERT_EQ(records.size(), 1u) << fixture::lastBox().text;
  EXPECT_EQ(records[0].module, "rec.exe");
  EXPECT_EQ(lower(records[0].cwd), lower(data)) << "started in the folder";
  EXPECT_EQ(wideItems(list).size(), 2u);
  titleAfterRun();
  wchar_t title[128];
  GetWindowTextW(window, title, 128);
  EXPECT_EQ(utf8Of(title), "Zarvo " + kJuergen + "s Notizen");

  ASSERT_TRUE(open(kNihongo));
  records = recorder::waitFor(log, 2);
  ASSERT_EQ(records.size(), 2u) << fixture::lastBox().text;
  EXPECT_EQ(lower(records[1].cwd), lower(data)) << "through a variable holding non-ASCII";
  // Removed again because later tests share this process's environment.
  SetEnvironmentVariableW(L"ZARVO_DATA", nullptr);
}

TEST_F(MenuText, EveryWayOfSavingAFileLists) {
  useDirectory("text-saved");
  const std::string utf8 = "[Zarvo]\r\n" + kJuergen + "=a.exe\r\n" + kNihongo + "=b.exe\r\n";
  fixture::writeFile(menuPath, utf8);
  create(IDNO);
  // The first three rows hold the same text and must list the same items. The last has no
  // byte-order mark and is not valid UTF-8, so it is read in the legacy code page: EB becomes C3
  // AB.
  const struct {
    const char* name;
    std::string bytes;
    Items items;
  } rows[] = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8, {kJuergen, kNihongo}},
      {"UTF-16 LE", utf16le(utf8), {kJuergen, kNihongo}},
      {"UTF-16 BE", utf16be(utf8), {kJuergen, kNihongo}},
      {"the legacy code page", "[Zarvo]\r\nJ\xFCrgen=a.exe\r\nZo\xEB=b.exe\r\n", {kJuergen, "Zo\xC3\xAB"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fixture::writeFile(menuPath, row.bytes);
    command(CMD_BACK);  // the top level: reads the top block again
    pump();
    EXPECT_EQ(wideItems(list), row.items);
  }
}

TEST_F(MenuText, FortyCharactersOfAnyScriptOpen) {
  useDirectory("text-forty");
  const std::string recorder = recorderAs("rec.exe");
  // One character each of 1, 2, 3 and 4 bytes in UTF-8. The last also takes two UTF-16 units, so
  // 40 of them are 160 bytes and 80 units; a limit counted in either would show.
  const std::string scripts[] = {"a", "\xC3\xBC", "\xE6\x97\xA5", "\xF0\x9F\x98\x80"};
  std::string menu = "[Zarvo]\r\n";
  std::string blocks;
  std::vector<std::string> items, submenus;
  for (const std::string& c : scripts) {
    std::string forty, thirtyEight;
    for (int i = 0; i < 40; ++i) forty += c;
    for (int i = 0; i < 38; ++i) thirtyEight += c;
    items.push_back(forty);
    submenus.push_back(thirtyEight);
    // Four lines for each script: names of 40 and 41 characters that start the recorder, and names
    // of 38 and 39 that lead to submenus.
    menu += forty + "=" + recorder + "\r\n" + forty + c + "=" + recorder + "\r\n" + thirtyEight + "=...\r\n" +
            thirtyEight + c + "=...\r\n";
    // The brackets count towards a block's name, so 38 characters make 40 and 39 make 41. The
    // longer block is really in the file, so refusing it comes from its length and not from its
    // absence.
    blocks += "\r\n[" + thirtyEight + "]\r\nIn=" + recorder + "\r\n\r\n[" + thirtyEight + c + "]\r\nIn=x\r\n";
  }
  fixture::writeFile(menuPath, menu + blocks);
  create(IDNO);
  // The log grows through all the scripts, so the number expected goes up by one in each pass.
  size_t runs = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(scripts[i]);
    // 40 characters open; 41 are refused with the first 40 named.
    ASSERT_TRUE(open(items[i]));
    EXPECT_EQ(recorder::waitFor(log, ++runs).size(), runs) << fixture::lastBox().text;
    // Taken anew in each pass; the refused item makes it one more and the refused block two more.
    const int boxes = fixture::boxesShown();
    ASSERT_TRUE(open(items[i] + scripts[i]));
    EXPECT_EQ(fixture::boxesShown(), boxes + 1);
    EXPECT_EQ(fixture::lastBox().text, "Could not find information on " + items[i] + " in configuration file.");

    // A block name of 40 characters with its brackets opens; 41 are refused.
    ASSERT_TRUE(open(submenus[i]));
    EXPECT_EQ(wideItems(list), Items{"In"});
    wchar_t title[256];
    GetWindowTextW(window, title, 256);
    std::string shown;
    for (int k = 0; k < 33; ++k) shown += scripts[i];
    EXPECT_EQ(utf8Of(title), "Zarvo " + shown) << "the title cut at 33 characters";
    // Back to the top level, as the next submenu is an item of the top list.
    command(CMD_BACK);
    pump();
    ASSERT_TRUE(open(submenus[i] + scripts[i]));
    EXPECT_EQ(fixture::boxesShown(), boxes + 2);
    // The name shown is the opening bracket and 39 characters, 40 in all, so the closing bracket
    // is what gets cut.
    EXPECT_EQ(fixture::lastBox().text, "Could not find information on [" + submenus[i] + scripts[i] +
                                           " in configuration file.")
        << "the name cut at 40 characters";
    // The refused submenu must not change the level.
    EXPECT_EQ(level(), 0);
  }
}

TEST_F(MenuText, AConfigFileInANamedFolderIsFound) {
  useDirectory("text-config");
  const std::string folder = dir + "\\" + kJuergen + kNihongo;
  fixture::makeDirectory(folder);
  fixture::writeFile(folder + "\\menu.ini", "[Zarvo]\r\n" + kNihongo + "=a.exe\r\n");
  // Set before the window is created, since the window is expected to list this file's item as
  // soon as it is up.
  setProfile("Config File", (folder + "\\menu.ini").c_str());
  create(IDNO);
  EXPECT_EQ(wideItems(list), Items{kNihongo});
  EXPECT_EQ(lower(state.menu.record.path), lower(folder + "\\menu.ini"));
}

TEST_F(MenuText, AConfigFileInTheLegacyCodePageStillNamesItsFile) {
  useDirectory("text-config");
  // On disk the folder has its real name, while WIN.INI will name it with the 1252 byte FC. That
  // value is written out in full below, so it must keep naming the directory that useDirectory
  // sets up here.
  const std::string latinFolder = dir + "\\" + kJuergen;
  fixture::makeDirectory(latinFolder);
  fixture::writeFile(latinFolder + "\\menu.ini", "[Zarvo]\r\nA=a.exe\r\n");
  const std::string saved = winIni();
  // The added section makes WIN.INI invalid as UTF-8, which is the case in which
  // `writeProfileString` edits the bytes itself and the FC in the value survives.
  setWinIni(saved + "[ZarvoLatin]\r\nName=J\xFCrgen\r\n");
  // Out of the way of the profile calls, which would turn its 1252 bytes into U+FFFD.
  ASSERT_TRUE(writeProfileString("Zarvo", "Config File", "C:\\zarvo-tests\\text-config\\J\xFCrgen\\menu.ini"));
  create(IDNO);
  EXPECT_EQ(wideItems(list), Items{"A"});
  // The path comes out in UTF-8 although WIN.INI held it in 1252, so the conversion happened
  // before the file was opened.
  EXPECT_EQ(lower(state.menu.record.path), lower(latinFolder + "\\menu.ini"));
  setWinIni(saved);
}

TEST_F(MenuText, OptionsOkKeepsOtherSectionsInAnyCodePage) {
  useDirectory("text-options");
  fixture::writeFile(menuPath, "[Zarvo]\r\nA=a.exe\r\n");
  const std::string saved = winIni();
  // Names in 1252 and 932 side by side, added at the end of the file so that the check can compare
  // its tail.
  const std::string others = "[ZarvoLatin]\r\nName=J\xFCrgen\r\n\r\n[ZarvoJapan]\r\nName=\x93\xFA\x96\x7B\x8C\xEA\r\n";
  setWinIni(saved + others);
  create(IDNO);
  options({IDC_OPT_MAXIMIZED, IDC_OPT_MINIMIZE_SELF, IDOK});
  const std::string after = winIni();
  // This relies on [Zarvo] already standing in the saved part: a section that had to be created
  // would go to the end of the file, behind these.
  EXPECT_EQ(after.substr(after.size() - others.size()), others) << "byte for byte";
  // The maximized choice is stored as mode 3. Reading it back shows that OK did write, so the
  // unchanged tail is not just an untouched file.
  EXPECT_EQ(readSettings().configuredMode, 3);
  EXPECT_EQ(readSettings().minimizeSelf, 1);
  setWinIni(saved);
}

}  // namespace
}  // namespace zarvo
