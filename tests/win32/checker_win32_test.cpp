// zarvocheck.exe itself, as a user runs it: its output and exit code on menu files of the
// test's own, and --explain set against what the real main window then starts.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "recorder_log.h"
#include "resource.h"
#include "ui/about.h"
#include "reliability_fixture.h"

namespace zarvo {
namespace {

// What one run of the checker left behind. The code keeps its 0xffffffff when the process could
// not be started, a value that no test expects, so a failed start cannot pass for a result.
struct Ran {
  DWORD code = 0xffffffff;
  std::string out, err;  // with the console's CR LF turned into LF
};

// Drops each CR wherever it stands, not only one before an LF, so a stray CR in the checker's
// output would not show up in a comparison.
std::string withoutReturns(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// Changes ASCII letters only; the bytes of UTF-8 characters stay as they are. Used to compare
// paths and program names whose letter case may differ between the checker, the system and the
// recorder.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Splits at LF and leaves the LF out. Text after the last LF is not returned: "a\nb" gives one
// line, "a". A last line that lacks its line end therefore shows as a wrong count in the tests.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// Runs the real checker on menu files that each test writes in a directory of its own.
// useDirectory() comes first in each test, since run() builds the paths of its output files from
// dir.
class CheckerProgram : public reliability::ReliabilityTest {
 protected:
  // Built from the folder of the test program, so the checker is found whatever the current
  // directory is; two tests change that directory.
  static std::string checker() { return ui_test::folderOfThisExe() + ZARVO_CHECKER_FROM_TESTS; }

  // Runs zarvocheck.exe with `arguments` in `directory`, its output going to files there.
  Ran run(const std::string& arguments, const std::string& directory) {
    Ran ran;
    // The TRUE makes the two output handles inheritable. Without it the child could not use them
    // as its standard output and error, even though CreateProcessA is told to pass handles on.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // Files of each run's own: Wine's console host may still hold the last run's a moment.
    ++runs;
    const std::string outPath = dir + "\\checker" + std::to_string(runs) + ".out";
    const std::string errPath = dir + "\\checker" + std::to_string(runs) + ".err";
    HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(out, INVALID_HANDLE_VALUE);
    EXPECT_NE(err, INVALID_HANDLE_VALUE);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // Without this flag the three handles set below are ignored and the output would not reach the
    // files.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    // The program path is quoted because CreateProcessA gets no separate application name and
    // takes the first word of this text as the program; a space in the path would otherwise cut it
    // short. The call wants a writable buffer, so the text is a string of its own.
    std::string commandLine = "\"" + checker() + "\" " + arguments;
    // TRUE hands the inheritable handles to the child. The directory given becomes the child's
    // current one, which is how a bare name such as clean.ini is found there. The null environment
    // means it gets the test's own.
    const BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, directory.c_str(), &startup, &process);
    // The child has its own copies by now. Closing these before the start is judged releases them
    // on the failing path too, and leaves no handle of this process on the files when they are
    // read back.
    CloseHandle(out);
    CloseHandle(err);
    EXPECT_TRUE(started) << commandLine;
    // EXPECT_TRUE does not end the function, and after a failed start there is no process handle
    // to wait on.
    if (!started) return ran;
    // A checker that is still running after a minute fails here, but the function goes on: the
    // exit code then reads 259 (STILL_ACTIVE), and the output is whatever was written so far.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    GetExitCodeProcess(process.hProcess, &ran.code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ran.out = withoutReturns(fixture::readFile(outPath));
    ran.err = withoutReturns(fixture::readFile(errPath));
    return ran;
  }

  // Numbers the output files within one test. GoogleTest makes a new fixture object for each test,
  // so every test starts again with checker1.out.
  int runs = 0;
};

// A note alone leaves the exit code at 0; only problems raise it to 1. The whole output is
// compared, which also pins down the singular in "1 note" beside the plural in "0 problems".
TEST_F(CheckerProgram, ExitsWith0OnACleanFile) {
  useDirectory("check-clean");
  recorderAs("rec.exe");
  fixture::writeFile(dir + "\\clean.ini",
                     "; a menu\r\n[Zarvo]\r\nPad=notepad.exe\r\nRec=rec.exe\r\nEmpty=\r\n");
  Ran ran = run("clean.ini", dir);
  EXPECT_EQ(ran.code, 0u) << ran.out << ran.err;
  EXPECT_EQ(ran.out,
            "clean.ini:5: note: the item \"Empty\" has no value; opening it starts nothing\n"
            "0 problems, 1 note\n");
  EXPECT_EQ(ran.err, "");
}

TEST_F(CheckerProgram, ExitsWith1AndNamesTheLineOfEachProblem) {
  useDirectory("check-faults");
  recorderAs("rec.exe");
  fixture::writeFile(dir + "\\faults.ini",
                     "[Zarvo]\r\nRec=rec.exe\r\nUnix=rec.exe\nSub=...\r\nMenu 2 =...\r\nGone=nothing.exe\r\n"
                     "\r\n[Menu 2]\r\nA=rec.exe\r\n");
  Ran ran = run("faults.ini", dir);
  EXPECT_EQ(ran.code, 1u) << ran.out << ran.err;
  const std::vector<std::string> lines = linesOf(ran.out);
  // Only the beginnings are listed, since the rest of a line can depend on where the test runs, as
  // the folder after "cannot be found from" does.
  const std::vector<std::string> starts = {
      "faults.ini:3: problem: line 3 ends in LF alone, not CR LF;",
      "faults.ini:3: problem: the program \"rec.exe\\u{000A}Sub=...\" holds characters that do not show",
      "faults.ini:3: problem: the program \"rec.exe\\u{000A}Sub=...\" cannot be found",
      "faults.ini:5: problem: the submenu \"Menu 2 \" opens the block [Menu 2 ], which is not in the "
      "file ([Menu 2] on line 8 differs from it only in spaces inside the brackets)",
      "faults.ini:6: problem: the program \"nothing.exe\" cannot be found from ",
      "5 problems, 0 notes",
  };
  // Has to stop the test on a mismatch, because the loop below indexes lines by the positions in
  // starts.
  ASSERT_EQ(lines.size(), starts.size()) << ran.out;
  for (size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(lines[i].substr(0, starts[i].size()), starts[i]) << lines[i];
}

// Names that look like others are told, and every line of the output, --explain's
// included, shows their hidden characters escaped; a batch file's argument that Zarvo
// would refuse is a problem, and one that is quoted for the interpreter is explained so.
TEST_F(CheckerProgram, ToldLookalikeNamesAndBatchTextEscaped) {
  useDirectory("check-lookalike");
  recorderAs("rec.exe");
  recorderAs("note\u200Bpad.exe");
  fixture::writeFile(dir + "\\run.bat", "@echo off\r\n");
  fixture::writeFile(dir + "\\R&D.txt", "x");
  fixture::writeFile(dir + "\\look.ini",
                     "[Zarvo]\r\nNote\u200Bpad=note\u200Bpad.exe\r\nPhoto \u202Egpj.exe=rec.exe\r\n"
                     "Doc=run.bat R&D.txt\r\nPct=run.bat 50%\r\n");
  Ran ran = run("--explain look.ini", dir);
  EXPECT_EQ(ran.code, 1u) << ran.out << ran.err;
  // Searches the whole output, because the comparison of beginnings below would miss a raw hidden
  // character further along a line.
  for (const char* raw : {"\u200B", "\u202E"}) EXPECT_EQ(ran.out.find(raw), std::string::npos) << ran.out;
  const std::vector<std::string> lines = linesOf(ran.out);
  const std::vector<std::string> starts = {
      "look.ini:1: explain: ",
      "look.ini:2: explain: [Zarvo] \"Note\\u{200B}pad\": starts note\\u{200B}pad.exe (",
      "look.ini:3: explain: [Zarvo] \"Photo \\u{202E}gpj.exe\": starts rec.exe (",
      "look.ini:4: explain: [Zarvo] \"Doc\": starts " + dir + "\\run.bat (",
      "look.ini:5: explain: [Zarvo] \"Pct\": starts nothing: a batch file cannot be given",
      "look.ini:2: note: the item text \"Note\\u{200B}pad\" holds characters that do not show",
      "look.ini:2: problem: the program \"note\\u{200B}pad.exe\" holds characters that do not show",
      "look.ini:3: note: the item text \"Photo \\u{202E}gpj.exe\" holds characters that do not show",
      "look.ini:5: problem: \"50%\" holds a %, ! or \"",
      "2 problems, 2 notes",
  };
  ASSERT_EQ(lines.size(), starts.size()) << ran.out;
  // Both sides are lowered, so the test does not depend on the case in which the checker shows a
  // path. The cast matters because tolower is undefined for negative values, which bytes above 127
  // are where char is signed.
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(lower(lines[i].substr(0, starts[i].size())), lower(starts[i])) << lines[i];
  // lines[3] explains Doc. The outer quotes belong to the explanation and the inner pair to the
  // argument; inside quotes the interpreter takes the & as text and not as the start of a second
  // command.
  EXPECT_NE(lines[3].find("command line \"\"R&D.TXT\"\""), std::string::npos)
      << "quoted for the interpreter: " << lines[3];
}

TEST_F(CheckerProgram, WritesNamesInUtf8AndNotesALegacyLine) {
  useDirectory("check-text");
  recorderAs("rec.exe");
  // UTF-8 names, a byte-order mark (no word about either) and one line in 1252.
  fixture::writeFile(dir + "\\text.ini", "\xEF\xBB\xBF[Zarvo]\r\nJ\xC3\xBCrgen=rec.exe\r\n"
                                          "\xE6\x97\xA5\xE6\x9C\xAC=n\xC3\xB6where.exe\r\n; Z\xFCrich\r\n");
  Ran ran = run("text.ini", dir);
  EXPECT_EQ(ran.code, 1u) << ran.out << ran.err;
  const std::vector<std::string> lines = linesOf(ran.out);
  const std::vector<std::string> starts = {
      "text.ini:3: problem: the program \"n\xC3\xB6where.exe\" cannot be found",
      "text.ini:4: note: line 4 is not UTF-8: read as code page 1252",
      "1 problem, 1 note",
  };
  ASSERT_EQ(lines.size(), starts.size()) << ran.out;
  for (size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(lines[i].substr(0, starts[i].size()), starts[i]) << lines[i];
}

// Holds three places to one version: the checker's output, the About box and the project's own
// number. A change to one of them alone fails here.
TEST_F(CheckerProgram, VersionIsTheOneTheAboutBoxShowsAndTheProjects) {
  useDirectory("check-version");
  const Ran ran = run("--version", dir);
  EXPECT_EQ(ran.code, 0u);
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out, std::string("zarvocheck ") + ZARVO_PROJECT_VERSION + "\n");

  // The dialog template is looked up in the running module, so the test program itself must carry
  // the "AboutBox" resource. The dialog is modeless, so the call returns at once and its text can
  // be read without a message loop.
  HWND about = CreateDialogParamA(GetModuleHandleA(nullptr), "AboutBox", nullptr, aboutDialogProc, 0);
  ASSERT_NE(about, nullptr);
  char text[64] = {};
  // The text has to be copied out before DestroyWindow, which takes the control with it. The
  // zeroed buffer leaves an empty string if the control is not there.
  GetDlgItemTextA(about, IDC_ABOUT_CONTACT1, text, sizeof text);
  DestroyWindow(about);
  EXPECT_EQ(std::string(text), std::string("Version ") + ZARVO_PROJECT_VERSION);
  EXPECT_EQ(ran.out, "zarvocheck " + std::string(text).substr(std::string("Version ").size()) + "\n");
}

// Exit code 2 means that nothing was checked, as opposed to 1 for a file with problems. The reason
// goes to the error output, and for the missing file the standard output stays empty.
TEST_F(CheckerProgram, ExitsWith2WhenTheFileCannotBeRead) {
  useDirectory("check-missing");
  Ran ran = run("nowhere.ini", dir);
  EXPECT_EQ(ran.code, 2u);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, "zarvocheck: cannot read nowhere.ini: there is no such file.\n");

  fixture::makeDirectory(dir + "\\folder.ini");
  ran = run("folder.ini", dir);
  EXPECT_EQ(ran.code, 2u);
  EXPECT_EQ(ran.err, "zarvocheck: cannot read folder.ini: it is a folder or cannot be opened.\n");
}

TEST_F(CheckerProgram, WithoutAFileChecksTheMenuFileZarvoUses) {
  useDirectory("check-configured");  // "Config File" names dir\zarvo.ini
  fixture::writeFile(menuPath, "[Zarvo]\r\nGone=nothing.exe\r\n");
  Ran ran = run("", "C:\\");
  EXPECT_EQ(ran.code, 1u) << ran.out << ran.err;
  const std::string prefix = menuPath + ":2: problem: the program \"nothing.exe\"";
  EXPECT_EQ(ran.out.substr(0, prefix.size()), prefix) << ran.out;

  // The same run without the file: the checker reports what zarvo.exe would do, but must not do it
  // itself.
  fixture::removeFile(menuPath);
  ran = run("", "C:\\");
  EXPECT_EQ(ran.code, 2u);
  EXPECT_EQ(ran.err, "zarvocheck: cannot read " + menuPath +
                         ": there is no such file (the menu file zarvo.exe would use; it would offer "
                         "to create it).\n");
  EXPECT_FALSE(fixture::exists(menuPath)) << "the checker creates nothing";
}

// The explanation of an item whose argument is a file, one whose argument is a folder and
// one with none, against the recorder started by opening each in the real main window.
TEST_F(CheckerProgram, ExplainSaysWhatOpeningEachItemStarts) {
  // Four items start five programs, since Two names a pair. The checker runs first; its
  // explanations are parsed into a map, and each record left by a program that really ran is then
  // compared with the entry for that program.
  useDirectory("check-explain");
  // A recorder of its own for each program started: the children log in whatever order
  // they run, so each record is told by the program that wrote it.
  const std::string file = recorderAs("recfile.exe"), folder = recorderAs("recfolder.exe");
  for (const char* name : {"recnothing.exe", "recfirst.exe", "recsecond.exe"}) recorderAs(name);
  fixture::makeDirectory(dir + "\\data");
  fixture::writeFile(dir + "\\data\\notes.txt", "x");
  fixture::writeFile(menuPath, "[Zarvo]\r\nFile=" + file + " " + dir + "\\data\\notes.txt\r\nFolder=" +
                                   folder + ", " + dir +
                                   "\\data\r\nNothing=recnothing.exe\r\nTwo=recfirst.exe recsecond.exe\r\n");
  setProfile("StartApps", "3");
  Ran ran = run("--explain", dir);
  ASSERT_EQ(ran.code, 0u) << ran.out << ran.err;

  // The parts of one explanation, cut out of the text the checker printed.
  struct Explained {
    std::string item, program, commandLine, directory;
    int show;
  };
  std::map<std::string, Explained> explained;  // by the program's file name, upper-cased
  for (const std::string& line : linesOf(ran.out)) {
    // Passes over lines that explain no item of [Zarvo], such as the one for the block itself and
    // the totals.
    size_t quote = line.find(": explain: [Zarvo] \"");
    if (quote == std::string::npos) continue;
    Explained e;
    // The number added to each find is the length of the text searched for: the marker up to and
    // including the opening quote has 20 characters, so quote + 20 is the item's first letter. If
    // the checker's wording changes, the marker and its number must change together, here and in
    // the lines below.
    size_t itemStart = quote + 20, itemEnd = line.find('"', itemStart);
    e.item = line.substr(itemStart, itemEnd - itemStart);
    size_t starts = line.find("starts ", itemEnd) + 7;
    e.program = line.substr(starts, line.find(" (", starts) - starts);
    size_t command = line.find("command line \"") + 14;
    e.commandLine = line.substr(command, line.find('"', command) - command);
    size_t in = line.find(", in ") + 5;
    e.directory = line.substr(in, line.find(", ", in) - in);
    // atoi stops at the closing bracket, so "(show command 7)" gives 7.
    e.show = std::atoi(line.c_str() + line.find("(show command ") + 14);
    // Keeps what follows the last backslash. A bare name has none: npos + 1 wraps to 0 and the
    // whole name is the key, so recnothing.exe is filed under RECNOTHING.EXE.
    explained[upper(e.program.substr(e.program.find_last_of('\\') + 1))] = e;
  }
  // Two explanations with the same program file would share a key, so five entries also show that
  // the names are distinct.
  ASSERT_EQ(explained.size(), 5u) << ran.out;

  ASSERT_EQ(SetCurrentDirectoryA(dir.c_str()), TRUE);  // where zarvo.exe starts
  create(IDNO);
  for (const char* item : {"File", "Folder", "Nothing", "Two"}) ASSERT_TRUE(open(item)) << item;
  const std::vector<recorder::Record> records = recorder::waitFor(log, 5);
  ASSERT_EQ(records.size(), 5u);
  for (const recorder::Record& record : records) {
    SCOPED_TRACE(record.module);
    // Uses find because operator[] would add an empty entry for an unknown program and hide that
    // it was never explained.
    auto e = explained.find(upper(record.module));
    ASSERT_NE(e, explained.end()) << "a program the explanation does not name";
    EXPECT_EQ(record.args, e->second.commandLine);
    EXPECT_EQ(record.cwd, e->second.directory);
    EXPECT_EQ(record.show, e->second.show);
  }
  // The reference outlasts the lookups below, as a std::map does not move its entries.
  const Explained& withFile = explained["RECFILE.EXE"];
  EXPECT_EQ(withFile.commandLine, upper(dir + "\\data\\notes.txt")) << "upper-cased, as classified";
  EXPECT_EQ(upper(withFile.directory), upper(dir + "\\data"));
  EXPECT_EQ(explained["RECFOLDER.EXE"].commandLine, "");
  EXPECT_EQ(upper(explained["RECFOLDER.EXE"].directory), upper(dir + "\\data"))
      << "a plain folder is the working directory";
  EXPECT_EQ(upper(explained["RECNOTHING.EXE"].directory), upper(dir));
  // The 3 is the StartApps value set above; it applies to the first program of an item.
  EXPECT_EQ(explained["RECFIRST.EXE"].show, 3);
  EXPECT_EQ(explained["RECSECOND.EXE"].show, 7) << "the second program of a run, minimize secondary on";
}

// Whether a program starts is what the system decides by what the file is: a program
// under .EXE or .COM, a batch file (.BAT, .CMD) through the command interpreter, and not a
// document or a folder. The checker's verdict on each, beside what the real main window
// then does with it.
TEST_F(CheckerProgram, SaysWhatStartsAsTheSystemStartsIt) {
  useDirectory("check-startable");
  for (const char* name : {"recexe.exe", "reccom.com", "recbat.exe", "reccmd.exe", "recodd.exe"}) recorderAs(name);
  // Each batch file starts a recorder of its own with one word, so a record from that recorder
  // shows that the interpreter really ran the file. The full path keeps this independent of the
  // current directory.
  fixture::writeFile(dir + "\\run.bat", "@\"" + dir + "\\recbat.exe\" bat\r\n");
  fixture::writeFile(dir + "\\run.cmd", "@\"" + dir + "\\reccmd.exe\" cmd\r\n");
  fixture::writeFile(dir + "\\readme.txt", "read me\r\n");
  fixture::makeDirectory(dir + "\\data.com");  // a folder named as a program
  fixture::writeFile(menuPath, "[Zarvo]\r\nExe=recexe.exe\r\nCom=reccom.com\r\nBat=run.bat\r\nCmd=run.cmd\r\nDoc=" +
                                   dir + "\\readme.txt\r\nFolder=" + dir + "\\data.com\r\nOdd=\"\" recodd.exe\r\n");
  Ran ran = run("--explain zarvo.ini", dir);
  EXPECT_EQ(ran.code, 1u) << ran.out << ran.err;
  // Two kinds of key share this map: an item's name holds its explanation in upper case, and
  // "zarvo.ini:N" holds the problems of line N as printed.
  std::map<std::string, std::string> said;  // item -> its explanation, then its findings
  for (const std::string& line : linesOf(ran.out)) {
    const size_t quote = line.find(": explain: [Zarvo] \"");
    if (quote != std::string::npos) {
      const size_t item = quote + 20, end = line.find('"', item);
      // The 3 steps over the closing quote, the colon and the space, so the stored text begins
      // with the verdict, such as "STARTS".
      said[line.substr(item, end - item)] += upper(line.substr(end + 3)) + "\n";
    } else if (line.find(": problem: ") != std::string::npos) {
      // The first colon followed by a space comes after the number, so "zarvo.ini:6: problem: ..."
      // is filed under "zarvo.ini:6". Several problems of one line are joined.
      said[line.substr(0, line.find(": "))] += line + "\n";  // by "zarvo.ini:N"
    }
  }
  // Upper-cased to match the stored explanations; the checks on problems use dir as it is.
  const std::string d = upper(dir);
  const struct {
    const char* item;
    std::string explained;  // in the explanation, upper-cased
  } verdicts[] = {
      {"Exe", "STARTS RECEXE.EXE (" + d + "\\RECEXE.EXE)"},
      {"Com", "STARTS RECCOM.COM (" + d + "\\RECCOM.COM)"},
      {"Bat", "STARTS " + d + "\\RUN.BAT (" + d + "\\RUN.BAT, A BATCH FILE THE COMMAND INTERPRETER RUNS)"},
      {"Cmd", "STARTS " + d + "\\RUN.CMD (" + d + "\\RUN.CMD, A BATCH FILE THE COMMAND INTERPRETER RUNS)"},
      // A document opens by the program set for its kind; the test prefix sets none for .txt.
      {"Doc", "OPENS " + d + "\\README.TXT (NO PROGRAM IS SET TO OPEN .TXT FILES: IT WILL NOT OPEN)"},
      {"Folder", "STARTS " + d + "\\DATA.COM (A FOLDER, NOT A PROGRAM: IT WILL NOT START)"},
      {"Odd", "STARTS RECODD.EXE (" + d + "\\RECODD.EXE), COMMAND LINE \"\", IN " + d +
                  ", MINIMIZED WITHOUT ACTIVATION (SHOW COMMAND 7)"},
  };
  for (const auto& v : verdicts) {
    SCOPED_TRACE(v.item);
    EXPECT_NE(said[v.item].find(v.explained), std::string::npos) << said[v.item] << ran.out;
  }
  EXPECT_NE(said["zarvo.ini:6"].find(dir + "\\readme.txt: no program is set to open .txt files"),
            std::string::npos) << ran.out;
  EXPECT_NE(said["zarvo.ini:7"].find("is a folder"), std::string::npos) << ran.out;
  EXPECT_NE(said["zarvo.ini:7"].find(dir + "\\data.com: a folder, not a program"), std::string::npos) << ran.out;
  // Odd is reported as a problem and still starts its second program, so a problem does not mean
  // that the item does nothing.
  EXPECT_NE(said["zarvo.ini:8"].find("empty program name"), std::string::npos) << ran.out;
  // A line without problems has no entry, and operator[] then yields the empty string expected
  // here.
  for (int line : {2, 3, 4, 5})
    EXPECT_EQ(said["zarvo.ini:" + std::to_string(line)], "") << "a program that starts is no problem";

  ASSERT_EQ(SetCurrentDirectoryA(dir.c_str()), TRUE);  // where zarvo.exe starts
  create();
  // Counted after the window exists, so that only boxes raised by opening items are measured.
  int boxes = fixture::boxesShown();
  for (const char* item : {"Exe", "Com", "Bat", "Cmd", "Odd"}) {
    ASSERT_TRUE(open(item)) << item;
    EXPECT_EQ(fixture::boxesShown(), boxes) << item << " started, yet Zarvo said something";
  }
  const struct {
    const char* item;
    std::string line;
  } told[] = {{"Doc", dir + "\\readme.txt: no program is set to open .txt files"},
              {"Folder", dir + "\\data.com: a folder, not a program"}};
  for (const auto& t : told) {
    SCOPED_TRACE(t.item);
    ASSERT_TRUE(open(t.item));
    // Exactly one more box for each item. The increment moves the expected count along, so the
    // second item is measured from the first one's box.
    ASSERT_EQ(fixture::boxesShown(), ++boxes);
    EXPECT_EQ(fixture::lastBox().text, "Could not start:\n" + t.line);
  }
  const std::vector<recorder::Record> records = recorder::waitFor(log, 5);
  std::map<std::string, recorder::Record> ran2;
  for (const recorder::Record& record : records) ran2[upper(record.module)] = record;
  // Records are keyed by program, so one that ran twice cannot make up for one that did not run.
  ASSERT_EQ(ran2.size(), 5u);
  for (const char* module : {"RECEXE.EXE", "RECCOM.COM", "RECBAT.EXE", "RECCMD.EXE", "RECODD.EXE"})
    EXPECT_EQ(ran2.count(module), 1u) << module << " did not run";
  // The argument is in lower case because the batch file passes it itself; it did not come through
  // the menu text, whose arguments arrive upper-cased.
  EXPECT_EQ(ran2["RECBAT.EXE"].args, "bat") << "the batch file ran";
  EXPECT_EQ(ran2["RECCMD.EXE"].args, "cmd");
  EXPECT_EQ(ran2["RECODD.EXE"].show, 7) << "the empty name's program runs as a later one";
}

}  // namespace
}  // namespace zarvo
