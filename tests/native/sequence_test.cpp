// Launch runs: which programs start, with which tail and show command, in which directory.
#include "launch/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch/launch.h"
#include "platform/dos.h"
#include "settings/settings.h"
#include "standin/standin.h"
#include "text/text.h"

namespace zarvo {
namespace {

// DOS drive numbers, where 0 means the current drive and A is 1, so C is 3 and D is 4.
constexpr int kC = 3, kD = 4;

// What one recorded launch must look like, as it stood at the moment of the launch.
struct Expected {
  // The program as sent: the first one in the letter case of the menu file, later ones
  // upper-cased, and in quotes when the path holds a space.
  std::string program;
  std::string text;  // the tail's text
  // The show command: 1 is normal, 3 maximized, 7 minimized without taking the focus.
  int show;
  // The drive and directory that were current when the program started, which is how an argument's
  // folder reaches it.
  int drive;
  std::string directory;
};


// Asks for a drive by number because a drive keeps its own current directory even when it is not
// the current drive; D is looked at this way after the run is back on C.
std::string directoryOf(int drive) {
  char buffer[260];
  currentDirectory(drive, buffer, sizeof buffer);
  return buffer;
}

// Builds a small disk with known programs, runs items through launchItem and compares the recorded
// launches. The menu file plays no part here: program and rest are given directly, in the form
// findEntry would leave them.
class LaunchItem : public ::testing::Test {
 protected:
  // Some tests call this again after standin::reset in the middle of a loop, so it has to rebuild
  // everything a run depends on, settings and mode included, and not count on a fresh fixture.
  void SetUp() override {
    standin::addDrive('D');
    standin::makeDirectory("C:\\WINDOWS\\PIF");
    standin::writeFile("C:\\WINDOWS\\WIN.INI", "");
    standin::writeFile("D:\\DATA\\X.TXT", "");
    standin::makeDirectory("C:\\ZARVO");
    // The programs the rows start, where the system keeps its own.
    standin::makeDirectory("C:\\WINDOWS\\SYSTEM");
    for (const char* name : {"P1.EXE", "P2.EXE", "P3.EXE", "CLOCK.EXE", "CALENDAR.EXE", "CARDFILE.EXE",
                             "PIFEDIT.EXE", "NOTEPAD.EXE", "WRITE.EXE", "MIXED.EXE", "REC.EXE"})
      standin::writeFile(std::string("C:\\WINDOWS\\SYSTEM\\") + name, "MZ");
    // Must come before saveInitialDirectory, since the saved directory is what expectRestored
    // compares with.
    changeDirectory("C:\\ZARVO");
    standin::setEnvironment("A260", std::string(260, 'a'));  // over every limit
    initial = saveInitialDirectory();
    // Back to the defaults, as a repeated SetUp would otherwise carry over the settings of the row
    // before.
    settings = Settings{};
    mode = kShowNormal;
    main = standin::newWindow();
  }

  // Runs one item as the navigation does: `program` and `rest` in their lookup buffers.
  LaunchOutcome run(const char* program, const char* rest, const char* item = "Item") {
    char programBuffer[kProgramSize];
    char restBuffer[kRestSize];
    // Checked because a text too long for its buffer should fail the test here, and not turn into
    // a different item that happens to run.
    EXPECT_TRUE(copyWhole(programBuffer, program));
    EXPECT_TRUE(copyWhole(restBuffer, rest));
    return launchItem(main, settings, mode, initial, item, programBuffer, restBuffer);
  }

  // Returns void because an ASSERT needs that. A failed ASSERT leaves only this helper; the
  // calling test goes on.
  void expectLaunches(const std::vector<Expected>& expected) {
    const auto& got = standin::launches();
    // The sizes are compared first because the loop indexes both lists by the expected one.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("launch " + std::to_string(i + 1));
      EXPECT_EQ(got[i].program, expected[i].program);
      EXPECT_EQ(got[i].tail, expected[i].text);
      EXPECT_EQ(got[i].showCommand, expected[i].show);
      EXPECT_EQ(got[i].drive, expected[i].drive);
      EXPECT_EQ(got[i].directory, expected[i].directory);
    }
  }

  // After every run: back on the initial drive and directory.
  void expectRestored() {
    // Both parts matter: being on drive C says nothing about which directory is current there.
    EXPECT_EQ(currentDrive(), kC);
    EXPECT_EQ(directoryOf(kC), "C:\\ZARVO");
  }

  // Owns the message boxes and is the window that Minimize Zarvo minimizes.
  WindowHandle main = nullptr;
  Settings settings;
  int16_t mode = kShowNormal;  // the run's mode, as the window hands it over
  // Saved once in SetUp and passed to each run, which returns to it.
  InitialDirectory initial;
};

TEST_F(LaunchItem, Table) {
  const char* home = "C:\\ZARVO";
  struct Row {
    const char* name;
    int16_t minimizeSecondary;
    int16_t mode;
    const char* program;
    const char* rest;
    // In launch order; an empty list means that nothing starts.
    std::vector<Expected> launches;
  };
  // In "a1 p2.exe,p3.exe ,, a3" a1 goes to p1.exe, p2.exe and p3.exe are taken as programs by
  // their extension, the extra commas are skipped, and a3 goes to p3.exe. An argument that is a
  // folder becomes the working directory and is not sent; an existing file is sent with its full
  // path and its folder made current; anything else is sent upper-cased from the initial
  // directory. Only later programs follow minimizeSecondary: at 0 they take the run's mode, at 1
  // they get 7.
  const std::vector<Row> rows = {
      {"all of the above", 1, 1, "clock.exe", "calendar.exe, cardfile.exe",
       {{"clock.exe", "", 1, kC, home}, {"CALENDAR.EXE", "", 7, kC, home}, {"CARDFILE.EXE", "", 7, kC, home}}},
      {"all of the above, secondary not minimized", 0, 1, "clock.exe", "calendar.exe, cardfile.exe",
       {{"clock.exe", "", 1, kC, home}, {"CALENDAR.EXE", "", 1, kC, home}, {"CARDFILE.EXE", "", 1, kC, home}}},
      {"maximized run", 1, 3, "clock.exe", "calendar.exe",
       {{"clock.exe", "", 3, kC, home}, {"CALENDAR.EXE", "", 7, kC, home}}},
      {"plain directory becomes the working directory", 1, 1, "pifedit.exe", "c:\\windows\\pif",
       {{"pifedit.exe", "", 1, kC, "C:\\WINDOWS\\PIF"}}},
      {"file is the command line, its directory current", 1, 1, "notepad.exe", "c:\\windows\\win.ini",
       {{"notepad.exe", "C:\\WINDOWS\\WIN.INI", 1, kC, "C:\\WINDOWS"}}},
      {"program alone", 1, 1, "write.exe", "", {{"write.exe", "", 1, kC, home}}},
      {"p1 a1 p2 p3 a3", 1, 1, "p1.exe", "a1 p2.exe,p3.exe ,, a3",
       {{"p1.exe", "A1", 1, kC, home}, {"P2.EXE", "", 7, kC, home}, {"P3.EXE", "A3", 7, kC, home}}},
      {"p1 a1 a2: one argument per program", 1, 1, "p1.exe", "a1 a2", {{"p1.exe", "A1", 1, kC, home}}},
      {"p1 notepad: no extension, so an argument", 1, 1, "p1.exe", "notepad",
       {{"p1.exe", "NOTEPAD", 1, kC, home}}},
      {"directory restored between passes", 1, 1, "p1.exe", "c:\\windows\\pif p2.exe",
       {{"p1.exe", "", 1, kC, "C:\\WINDOWS\\PIF"}, {"P2.EXE", "", 7, kC, home}}},
      {"argument on another drive", 1, 1, "p1.exe", "d:\\data\\x.txt",
       {{"p1.exe", "D:\\DATA\\X.TXT", 1, kD, "D:\\DATA"}}},
      {"first program exactly as written", 1, 1, "Mixed.Exe", "", {{"Mixed.Exe", "", 1, kC, home}}},
      {"empty value", 1, 1, "", "", {}},
      {"only separators", 1, 1, "p1.exe", " ,, ", {{"p1.exe", "", 1, kC, home}}},
      {"mode outside 1-3 passes unchanged", 1, 9, "p1.exe", "p2.exe",
       {{"p1.exe", "", 9, kC, home}, {"P2.EXE", "", 7, kC, home}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The disk and the directories are not reset between rows; this works because each run puts
    // the drive and directory back, which expectRestored checks before the next row.
    standin::launches().clear();
    settings.minimizeSecondary = row.minimizeSecondary;
    // The row's mode goes into both the setting and the run, as when the configured mode is used.
    // The minimized run tests set the two apart.
    settings.configuredMode = mode = row.mode;
    run(row.program, row.rest);
    expectLaunches(row.launches);
    expectRestored();
    EXPECT_TRUE(standin::shownBoxes().empty());
  }
}

TEST_F(LaunchItem, AnotherDriveKeepsTheDirectoryTheArgumentSet) {
  run("p1.exe", "d:\\data\\x.txt");
  expectRestored();
  // Only the initial drive gets its directory back. D stays where the argument put it, which is a
  // kept behaviour and not a leftover.
  EXPECT_EQ(directoryOf(kD), "D:\\DATA");
}

TEST_F(LaunchItem, AProgramThatFailsIsToldAfterTheRunWentOn) {
  standin::failLaunch("P2.EXE", 2);
  // Turned on so that the order of the box and the closing step can be seen.
  settings.minimizeSelf = 1;
  const LaunchOutcome outcome = run("p1.exe", "p2.exe p3.exe");
  // A failed attempt is recorded as well, so two started and one failed make three.
  ASSERT_EQ(standin::launches().size(), 3u);
  EXPECT_EQ(standin::launches()[2].program, "P3.EXE");
  EXPECT_EQ(outcome.started, 2);
  EXPECT_EQ(outcome.failed, 1);
  EXPECT_FALSE(outcome.refused);
  ASSERT_EQ(standin::shownBoxes().size(), 1u);
  const standin::ShownBox& box = standin::shownBoxes()[0];
  EXPECT_EQ(box.text, "Could not start:\nP2.EXE: not found");
  EXPECT_EQ(box.caption, "Zarvo");
  EXPECT_EQ(box.style, 0x30) << "OK and the exclamation icon";
  EXPECT_EQ(box.owner, main);
  EXPECT_EQ(box.launchesBefore, 3u) << "told after the last launch";
  EXPECT_EQ(box.showCallsBefore, 0u) << "told before the closing steps";
  EXPECT_EQ(standin::showCalls().size(), 1u) << "something started: the launcher minimizes itself";
  expectRestored();
}

// Each reason, for the first program (launched as written), one in the middle and the last.
TEST_F(LaunchItem, EachProgramThatDidNotStartIsNamedWithItsReason) {
  struct Reason {
    int code;
    const char* words;
  };
  // The codes are Windows system errors. Two codes can share one wording, as 2 and 3 do, and a
  // code without words of its own, such as 1234, is told by its number.
  const Reason reasons[] = {
      {2, "not found"},         {3, "not found"},      {5, "access denied"},
      {193, "not a program"},   {11, "not a program"}, {8, "not enough memory"},
      {32, "in use by another program"}, {1234, "system error 1234"},
  };
  // Written as the message must show them: the first as in the item, the later ones upper-cased.
  const char* programs[] = {"p1.exe", "P2.EXE", "P3.EXE"};
  for (const Reason& reason : reasons) {
    for (const char* program : programs) {
      SCOPED_TRACE(std::string(program) + " fails with " + std::to_string(reason.code));
      // Failures set by failLaunch would add up over the loops, so each pair of program and reason
      // starts from a clean state with a single failing program.
      standin::reset();
      SetUp();
      standin::failLaunch(program, reason.code);
      // a1 is the argument of p1.exe, so three programs are tried and two start.
      const LaunchOutcome outcome = run("p1.exe", "a1 p2.exe p3.exe");
      EXPECT_EQ(standin::launches().size(), 3u) << "the others still start";
      EXPECT_EQ(outcome.started, 2);
      ASSERT_EQ(standin::shownBoxes().size(), 1u);
      EXPECT_EQ(standin::shownBoxes()[0].text,
                std::string("Could not start:\n") + program + ": " + reason.words);
      EXPECT_EQ(standin::shownBoxes()[0].launchesBefore, 3u);
      expectRestored();
    }
  }
}

// A folder is told as a folder, whatever the system answered; a later program found
// nowhere else is looked for last in its argument's directory, where a folder of its name is.
// A folder named like a program is told as a folder; a folder as the item's first token is
// opened by the system.
TEST_F(LaunchItem, AFolderGivenAsAProgramIsToldAsOne) {
  // SetUp makes no P4.EXE program, so the search gets as far as the argument's directory and meets
  // this folder.
  standin::makeDirectory("C:\\WINDOWS\\PIF\\P4.EXE");
  const LaunchOutcome outcome = run("c:\\windows", "p4.exe c:\\windows\\pif");
  EXPECT_EQ(outcome.started, 1);
  // Only the folder that the item begins with is launched. P4.EXE is turned down before any launch
  // is tried, so it leaves no record.
  ASSERT_EQ(standin::launches().size(), 1u);
  EXPECT_EQ(standin::launches()[0].verb, "open");
  EXPECT_EQ(standin::launches()[0].application, "c:\\windows");
  ASSERT_EQ(standin::shownBoxes().size(), 1u);
  EXPECT_EQ(standin::shownBoxes()[0].text, "Could not start:\nP4.EXE: a folder, not a program");
}

// What the system opens: a document by the program set for its kind, a shortcut, a folder
// or an address, in the run's mode and directory; later programs as after any program.
class ShellItem : public LaunchItem {
 protected:
  void SetUp() override {
    // The base comes first, as it makes the drive, the system programs and the saved directory
    // that the documents are added to.
    LaunchItem::SetUp();
    standin::makeDirectory("C:\\DOCS");
    standin::writeFile("C:\\DOCS\\REPORT.ZZZ", "");
    standin::writeFile("C:\\DOCS\\PLAIN", "");
    standin::writeFile("C:\\DOCS\\NOTES.QQQ", "");
    standin::writeFile("C:\\DOCS\\TOOL.LNK", "");
    // Only .zzz has a program for "open". The .qqq file and the file without an ending are left
    // without one, for the messages about that.
    standin::setAssociation(".zzz", "open", "C:\\WINDOWS\\SYSTEM\\P3.EXE");
  }

  // The text told last, or an empty string when nothing was told, so that a missing box shows as a
  // plain mismatch.
  std::string box() const {
    return standin::shownBoxes().empty() ? "" : standin::shownBoxes().back().text;
  }
};

TEST_F(ShellItem, OpensInTheRunsModeAndDirectoryAndMinimizeRulesApply) {
  settings.minimizeSelf = 1;
  mode = kShowMaximized;
  // The folder after the document is its argument and so sets the working directory, and p2.exe
  // begins the second program with its own argument.
  const LaunchOutcome outcome = run("c:\\docs\\report.zzz", "c:\\windows p2.exe d:\\data\\x.txt");
  EXPECT_EQ(outcome.started, 2);
  ASSERT_EQ(standin::launches().size(), 2u);
  const standin::Launch& opened = standin::launches()[0];
  EXPECT_EQ(opened.verb, "open");
  EXPECT_EQ(opened.application, "c:\\docs\\report.zzz");
  EXPECT_EQ(opened.tail, "");
  EXPECT_EQ(opened.showCommand, kShowMaximized);
  EXPECT_EQ(opened.directory, "C:\\WINDOWS") << "the folder after it";
  EXPECT_EQ(standin::launches()[1].verb, "");
  // This test leaves minimizeSecondary alone, so the value 7 also shows that the setting is on by
  // default. The run's own mode, maximized, reaches only the first launch.
  EXPECT_EQ(standin::launches()[1].showCommand, kShowMinimizedNoActivate) << "Minimize Secondary";
  EXPECT_TRUE(standin::shownBoxes().empty());
  ASSERT_EQ(standin::showCalls().size(), 1u);
  EXPECT_EQ(standin::showCalls()[0].showCommand, kShowMinimizedNoActivate) << "Minimize Zarvo";
  expectRestored();

  standin::launches().clear();
  // Launches pile up over this loop, so the newest one is read with back().
  for (const char* item : {"c:\\docs\\tool.lnk", "c:\\docs", "https://example.com/x"}) {
    run(item, "");
    ASSERT_FALSE(standin::launches().empty()) << item;
    EXPECT_EQ(standin::launches().back().application, item);
    EXPECT_EQ(standin::launches().back().verb, "open");
  }
  EXPECT_TRUE(standin::shownBoxes().empty());
}

TEST_F(ShellItem, FailuresAreToldInTheProgramsWords) {
  // A document that exists and has a program set for its kind, so the refusal can come only from
  // the launch itself.
  standin::failLaunch("C:\\DOCS\\REPORT.ZZZ", 1260);
  struct Row {
    const char* program;
    const char* told;
  };
  // The missing .zzz file is told as missing although its kind has a program, while .qqq and the
  // name without an ending exist and lack a program.
  const Row rows[] = {
      {"c:\\docs\\notes.qqq", "c:\\docs\\notes.qqq: no program is set to open .qqq files"},
      {"c:\\docs\\plain", "c:\\docs\\plain: no program is set to open files without an ending"},
      {"c:\\docs\\gone.zzz", "c:\\docs\\gone.zzz: the file or folder does not exist"},
      {"c:\\docs\\report.zzz",
       "c:\\docs\\report.zzz: the system refused: This program is blocked by group policy"},
  };
  settings.minimizeSelf = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.program);
    // box() reads the newest box, so an old one would hide that this row told nothing.
    standin::shownBoxes().clear();
    // p1.exe follows the failing document to show that one failure does not end the run.
    const LaunchOutcome outcome = run(row.program, "p1.exe");
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.started, 1) << "the run goes on";
    EXPECT_EQ(box(), std::string("Could not start:\n") + row.told);
    expectRestored();
  }
}

// A cancelled prompt is the user's choice: nothing more of the item starts, nothing is told,
// and the launcher stays as it was.
TEST_F(ShellItem, ACancelledPromptEndsTheRunSilently) {
  // 1223 is the Windows code for an operation cancelled by the user. It is the one failure here
  // that ends the run instead of being collected for the message.
  standin::failLaunch("C:\\DOCS\\REPORT.ZZZ", 1223);
  settings.minimizeSelf = 1;
  const LaunchOutcome outcome = run("c:\\docs\\report.zzz", "p1.exe p2.exe");
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(outcome.started, 0);
  // p1.exe and p2.exe were still to come; one recorded launch shows that neither was tried.
  EXPECT_EQ(standin::launches().size(), 1u) << "only the cancelled request";
  EXPECT_TRUE(standin::shownBoxes().empty());
  EXPECT_TRUE(standin::showCalls().empty());
  expectRestored();
}

// Run as administrator: every program by "runas" with its file, command line, directory
// and show; a document by its kind's "runas", or told when it has none.
TEST_F(ShellItem, RunAsElevatesEveryProgramAndNeedsTheKindsVerb) {
  // The same steps as run(), with the elevation passed as the last argument, which run() leaves at
  // its default.
  auto elevated = [&](const char* program, const char* rest) {
    char programBuffer[kProgramSize];
    char restBuffer[kRestSize];
    EXPECT_TRUE(copyWhole(programBuffer, program));
    EXPECT_TRUE(copyWhole(restBuffer, rest));
    return launchItem(main, settings, mode, initial, "Item", programBuffer, restBuffer, Elevation::RunAs);
  };
  const LaunchOutcome programs = elevated("p1.exe", "d:\\data\\x.txt p2.exe");
  EXPECT_EQ(programs.started, 2);
  ASSERT_EQ(standin::launches().size(), 2u);
  EXPECT_EQ(standin::launches()[0].verb, "runas");
  // The elevated launch names the file that the search found, in the letter case of the item,
  // while tail and directory follow the same rules as in a plain run.
  EXPECT_EQ(standin::launches()[0].application, "C:\\WINDOWS\\SYSTEM\\p1.exe");
  EXPECT_EQ(standin::launches()[0].tail, "D:\\DATA\\X.TXT");
  EXPECT_EQ(standin::launches()[0].directory, "D:\\DATA");
  EXPECT_EQ(standin::launches()[1].verb, "runas");
  EXPECT_EQ(standin::launches()[1].showCommand, kShowMinimizedNoActivate);
  expectRestored();

  standin::launches().clear();
  // An elevated document must not fall back to "open", which would start it without the rights
  // that were asked for.
  EXPECT_EQ(elevated("c:\\docs\\report.zzz", "").failed, 1) << "no runas verb for .zzz";
  EXPECT_TRUE(standin::launches().empty()) << "not opened some other way";
  EXPECT_EQ(box(), "Could not start:\nc:\\docs\\report.zzz: no program is set to open this kind of "
                   "file as administrator");
  // The same document again, now with a "runas" verb for its kind: only the association decides.
  // The shortcut needs none.
  standin::setAssociation(".zzz", "runas", "C:\\WINDOWS\\SYSTEM\\P3.EXE");
  EXPECT_EQ(elevated("c:\\docs\\report.zzz", "").started, 1);
  EXPECT_EQ(elevated("c:\\docs\\tool.lnk", "").started, 1) << "the system follows a shortcut";
  ASSERT_EQ(standin::launches().size(), 2u);
  EXPECT_EQ(standin::launches()[0].verb, "runas");
  EXPECT_EQ(standin::launches()[1].verb, "runas");

  standin::failLaunch("C:\\WINDOWS\\SYSTEM\\P1.EXE", 1223);
  // The box about the missing verb is still recorded and would be mistaken for one from the
  // cancelled run.
  standin::shownBoxes().clear();
  // Cancelling the first prompt also keeps p2.exe from asking for a second one.
  EXPECT_TRUE(elevated("p1.exe", "p2.exe").cancelled);
  EXPECT_TRUE(standin::shownBoxes().empty());
}

// A program named without a folder is the system's own before anything beside the
// argument; a tool found only beside its data is still found there.
TEST_F(LaunchItem, SystemProgramsComeBeforeNamesPlantedBesideTheArgument) {
  // NOTEPAD.EXE now stands in three places: the system directory from SetUp, the argument's folder
  // and the initial directory. TOOL.EXE stands only beside the argument.
  standin::makeDirectory("C:\\DOWNLOADS");
  standin::writeFile("C:\\DOWNLOADS\\README.TXT", "");
  standin::writeFile("C:\\DOWNLOADS\\NOTEPAD.EXE", "MZ");
  standin::writeFile("C:\\ZARVO\\NOTEPAD.EXE", "MZ");  // beside zarvo.exe, in a download folder
  standin::writeFile("C:\\DOWNLOADS\\TOOL.EXE", "MZ");
  run("notepad.exe", "c:\\downloads\\readme.txt tool.exe c:\\downloads\\readme.txt");
  ASSERT_EQ(standin::launches().size(), 2u);
  EXPECT_EQ(standin::launches()[0].application, "C:\\WINDOWS\\SYSTEM\\notepad.exe");
  // The argument's folder is still the working directory; only the choice of the program file
  // ignores it.
  EXPECT_EQ(standin::launches()[0].directory, "C:\\DOWNLOADS");
  // Nothing of that name is found earlier in the search, so the argument's folder is used after
  // all.
  EXPECT_EQ(standin::launches()[1].application, "C:\\DOWNLOADS\\TOOL.EXE");
  expectRestored();
}

// A program name holding a quote is refused whole (message 9): what starts is the file found,
// so a quote in its name was meant to be read some other way.
TEST_F(LaunchItem, AProgramNameWithAQuoteIsRefused) {
  // The quotes come out of the variable's value, so they belong to the name and do not delimit it.
  standin::setEnvironment("CALC", "\"C:\\WINDOWS\\SYSTEM\\P2.EXE\"p1.exe");
  // Two runs: "%CALC%" puts the quoted name in a later program, and the empty rest puts "x"p1.exe
  // in the first.
  for (const char* rest : {"%CALC%", ""}) {
    standin::shownBoxes().clear();
    run(rest[0] != '\0' ? "p1.exe" : "\"x\"p1.exe", rest, "Quoted");
    // In the first run p1.exe itself is a good program, yet it does not start either: the whole
    // list is checked before the first launch.
    EXPECT_TRUE(standin::launches().empty()) << rest;
    ASSERT_EQ(standin::shownBoxes().size(), 1u);
    EXPECT_EQ(standin::shownBoxes()[0].text,
              "Cannot start Quoted: a quote in its program list is not closed, or is out of place.");
  }
}

// A batch file starts by its full path with its argument quoted for the interpreter, or
// not at all; what Zarvo tells of an item shows its hidden characters escaped, while the
// item itself is started as written.
TEST_F(LaunchItem, BatchFilesAndHiddenCharactersInWhatIsTold) {
  standin::writeFile("C:\\WINDOWS\\SYSTEM\\TEST.BAT", "@echo off\r\n");
  standin::writeFile("C:\\DOCS\\R&D.TXT", "");
  // The name has no space, but & separates commands for the batch interpreter, so the argument is
  // sent in quotes all the same.
  run("test.bat", "c:\\docs\\r&d.txt");
  ASSERT_EQ(standin::launches().size(), 1u);
  // An ordinary first program is sent as the item writes it; a batch file is sent with its full
  // path.
  EXPECT_EQ(standin::launches()[0].program, "C:\\WINDOWS\\SYSTEM\\test.bat");
  EXPECT_EQ(standin::launches()[0].application, "C:\\WINDOWS\\SYSTEM\\test.bat");
  EXPECT_EQ(standin::launches()[0].tail, "\"C:\\DOCS\\R&D.TXT\"");
  EXPECT_TRUE(standin::shownBoxes().empty());

  standin::launches().clear();
  // A single percent sign names no variable, so it stays in the argument. Quotes would not help,
  // as the interpreter reads percent signs inside them too.
  const LaunchOutcome refused = run("test.bat", "50%", "Note\u200Bpad");
  EXPECT_TRUE(refused.refused);
  EXPECT_TRUE(standin::launches().empty());
  ASSERT_EQ(standin::shownBoxes().size(), 1u);
  // U+200B has no width, so shown as it is the name would look like "Notepad"; the escape makes
  // the character visible.
  EXPECT_EQ(standin::shownBoxes()[0].text,
            "Cannot start Note\\u{200B}pad: a batch file cannot be given a percent sign, an exclamation "
            "mark or a quote in its command line.");

  standin::shownBoxes().clear();
  // U+202E turns the reading direction around, so on screen the name could seem to end in another
  // extension.
  standin::writeFile("C:\\WINDOWS\\SYSTEM\\PHOTO \u202EGPJ.EXE", "MZ");
  standin::failLaunch("P2.EXE", 2);
  run("photo \u202Egpj.exe", "p2.exe", "Photo");
  ASSERT_EQ(standin::launches().size(), 2u);
  EXPECT_EQ(standin::launches()[0].application, "C:\\WINDOWS\\SYSTEM\\photo \u202Egpj.exe")
      << "started as written";
  ASSERT_EQ(standin::shownBoxes().size(), 1u);
  // The program with the hidden character did start, so only P2.EXE is told.
  EXPECT_EQ(standin::shownBoxes()[0].text, "Could not start:\nP2.EXE: not found");
  standin::shownBoxes().clear();
  // No such file exists, so this time the name with the hidden character is itself told, and told
  // escaped.
  run("note\u200Bpad.exe", "", "Pad");
  ASSERT_EQ(standin::shownBoxes().size(), 1u);
  EXPECT_EQ(standin::shownBoxes()[0].text, "Could not start:\nnote\\u{200B}pad.exe: not found");
}

TEST_F(LaunchItem, NamesThatDoNotFitEndInAndNMoreAndNoneIsCut) {
  // The list has 255 - 17 characters after "Could not start:\n"; a line is the name and
  // ": not found", and lines are joined by line ends.
  auto named = [](char letter, size_t length) { return std::string(length - 4, letter) + ".EXE"; };
  struct Row {
    const char* name;
    std::vector<std::string> later;  // the later programs, all of which fail with p1.exe
    size_t listed;                   // lines named; the rest are "and N more"
  };
  // Twenty names of 11 characters, such as AAAAAAA.EXE, which with p1.exe make twenty-one
  // failures.
  std::vector<std::string> many;
  for (char letter = 'A'; letter < 'A' + 20; ++letter) many.push_back(named(letter, 11));
  // The 238 characters work out like this. p1.exe takes 6 + 11 = 17; names of 62, 62 and 61 take
  // 73, 73 and 72, and three line ends bring the sum to 238. One more character makes 239, so the
  // last name gives way to "and 1 more". With 11-character names a further line takes 23 with its
  // line end: ten lines make 224, and "and 11 more" with its line end brings that to 236.
  const Row rows[] = {
      {"exactly fits", {named('A', 62), named('B', 62), named('C', 61)}, 4},
      {"one character over", {named('A', 62), named('B', 62), named('C', 62)}, 3},
      {"twenty-one programs", many, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    standin::reset();
    SetUp();
    standin::failLaunch("p1.exe", 2);
    std::string rest;
    for (const std::string& name : row.later) {
      standin::failLaunch(name, 2);
      rest += name + " ";
    }
    const LaunchOutcome outcome = run("p1.exe", rest.c_str());
    const size_t count = row.later.size() + 1;
    EXPECT_EQ(static_cast<size_t>(outcome.failed), count);
    std::string expected = "Could not start:\np1.exe: not found";
    // p1.exe is already in the text, so the loop starts at 1 and takes the later name before that
    // index.
    for (size_t i = 1; i < row.listed; ++i) expected += "\n" + row.later[i - 1] + ": not found";
    // The closing line counts what was left out: 21 failures with 10 listed give "and 11 more".
    if (row.listed < count) expected += "\nand " + std::to_string(count - row.listed) + " more";
    ASSERT_EQ(standin::shownBoxes().size(), 1u);
    EXPECT_EQ(standin::shownBoxes()[0].text, expected);
    EXPECT_LE(expected.size(), 255u);
  }
}

TEST_F(LaunchItem, WhenNothingStartedTheLauncherIsNotMinimized) {
  struct Row {
    const char* name;
    std::vector<std::string> failing;
    size_t shows;
  };
  // The launcher steps aside only for something that started, so a single success is enough for
  // one show call.
  const Row rows[] = {
      {"every program failed", {"p1.exe", "P2.EXE"}, 0},
      {"one of two started", {"P2.EXE"}, 1},
      {"all started", {}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    standin::reset();
    SetUp();
    for (const std::string& program : row.failing) standin::failLaunch(program, 2);
    settings.minimizeSelf = 1;
    run("p1.exe", "p2.exe");
    EXPECT_EQ(standin::showCalls().size(), row.shows);
    // A failure is told whether or not another program started.
    EXPECT_EQ(standin::shownBoxes().size(), row.failing.empty() ? 0u : 1u);
  }
}

// A refused item ends as one that is not found, whatever the mode, the settings and the
// reason it was refused for.
TEST_F(LaunchItem, ARefusedItemTakesNoneOfTheRunsSteps) {
  struct Refusal {
    std::string rest;
    const char* message;
  };
  // A260 is set in SetUp and its 260 characters are one over the limit. The second refusal needs
  // no variable.
  const Refusal refusals[] = {
      {"%A260%", "Cannot start Long: a program name or argument is too long."},
      {"a \"unclosed", "Cannot start Long: a quote in its program list is not closed, or is out of place."},
  };
  for (const Refusal& refusal : refusals) {
    for (int16_t runMode : {kShowNormal, kShowMinimized, kShowMaximized}) {
      for (int16_t minimizeSelf : {0, 1}) {
        SCOPED_TRACE(refusal.rest + ", mode " + std::to_string(runMode) + ", minimize self " +
                     std::to_string(minimizeSelf));
        // Set up anew for each of the twelve combinations, and before the windows are made,
        // because the reset clears the focus and the recorded calls.
        standin::reset();
        SetUp();
        WindowHandle before = standin::newWindow();
        standin::setFocus(before);
        // A launch would move the focus to this window, so a program started by mistake also shows
        // in the focus check.
        standin::focusOnLaunch(standin::newWindow());
        settings.minimizeSelf = minimizeSelf;
        // In the minimized mode a run that went ahead would hand the focus back; an empty
        // focusGiven shows that this step was skipped and not just without effect.
        mode = runMode;
        const LaunchOutcome outcome = run("p1.exe", refusal.rest.c_str(), "Long");
        EXPECT_TRUE(outcome.refused);
        EXPECT_EQ(outcome.started, 0);
        EXPECT_TRUE(standin::launches().empty());
        EXPECT_TRUE(standin::showCalls().empty()) << "no window moved";
        EXPECT_TRUE(standin::focusGiven().empty()) << "no focus handed around";
        EXPECT_EQ(standin::focus(), before);
        ASSERT_EQ(standin::shownBoxes().size(), 1u);
        EXPECT_EQ(standin::shownBoxes()[0].text, refusal.message);
        expectRestored();
      }
    }
  }
}

TEST_F(LaunchItem, MinimizeSelfAfterANormalRun) {
  struct Row {
    int16_t minimizeSelf;
    const char* program;
    size_t shows;
  };
  // An empty value starts nothing, so nothing takes the launcher's place.
  const Row rows[] = {{1, "p1.exe", 1}, {1, "", 0}, {0, "p1.exe", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("program \"") + row.program + "\" minimize self " +
                 std::to_string(row.minimizeSelf));
    standin::showCalls().clear();
    settings.minimizeSelf = row.minimizeSelf;
    run(row.program, "");
    // Asserted, because the first show call is read below when one is expected.
    ASSERT_EQ(standin::showCalls().size(), row.shows);
    if (row.shows > 0) {
      EXPECT_EQ(standin::showCalls()[0].window, main);
      // 7 minimizes the launcher without activating another window, so the started program keeps
      // the focus.
      EXPECT_EQ(standin::showCalls()[0].showCommand, 7);
    }
  }
}

TEST_F(LaunchItem, MinimizedRunHandsTheFocusBack) {
  WindowHandle before = standin::newWindow();
  WindowHandle started = standin::newWindow();
  standin::focusOnLaunch(started);  // the started programs take the focus
  settings.minimizeSelf = 1;
  // Mode 2 (Shift+Enter), and 7 read from the profile, are both minimized runs.
  for (int16_t mode : {kShowMinimized, kShowMinimizedNoActivate}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    standin::launches().clear();
    standin::showCalls().clear();
    standin::setFocus(before);
    // The configured mode stays normal to show that the mode handed over for this run decides.
    settings.configuredMode = kShowNormal;
    // The loop variable hides the member of the same name, so the fixture's mode has to be reached
    // through this.
    this->mode = mode;
    run("p1.exe", "p2.exe");
    ASSERT_EQ(standin::launches().size(), 2u);
    EXPECT_EQ(standin::launches()[0].showCommand, 7) << "2 becomes 7 before the first launch";
    EXPECT_EQ(standin::launches()[1].showCommand, 7);
    EXPECT_EQ(standin::focus(), before);
    // minimizeSelf is on throughout, so it is the minimized run that overrides it.
    EXPECT_TRUE(standin::showCalls().empty()) << "a minimized run never minimizes the launcher";
  }
  // An empty value still gives the focus back.
  standin::setFocus(before);
  mode = kShowMinimized;
  run("", "");
  EXPECT_EQ(standin::focus(), before);
}

TEST_F(LaunchItem, MinimizedRunWithoutAFocusWindowGivesNoneAway) {
  WindowHandle started = standin::newWindow();
  standin::focusOnLaunch(started);
  // No window has the focus when the run begins, so there is nothing to hand it back to
  // afterwards.
  standin::setFocus(nullptr);
  mode = kShowMinimizedNoActivate;
  run("p1.exe", "");
  EXPECT_EQ(standin::focus(), started) << "the focus is never given to no window";
}

// The limits count UTF-16 units, as the system counts a path: 259 for a program and any
// token, 261 for an argument sent with its quotes. A line holds 253 characters, so only
// variables reach them.
TEST_F(LaunchItem, OverLongTokensLaunchNothing) {
  // 255 letters and the four of ".EXE" make 259, the longest name allowed; the next one is a
  // single character over.
  const std::string program259 = std::string(255, 'P') + ".EXE";
  const std::string program260 = std::string(256, 'P') + ".EXE";
  std::string emoji129, emoji130;  // U+1F600 is two units, four bytes
  for (int i = 0; i < 129; ++i) emoji129 += "\xF0\x9F\x98\x80";
  // In UTF-16 units 129 of them are 258, and the "a" added for E259 makes 259; 130 of them are 260
  // and one too many.
  emoji130 = emoji129 + "\xF0\x9F\x98\x80";
  std::string cjk259;  // U+65E5 is one unit, three bytes
  // 259 units but 777 bytes, so a limit that counted bytes would refuse it.
  for (int i = 0; i < 259; ++i) cjk259 += "\xE6\x97\xA5";
  // S259 is 128 letters, a space and 130 letters, 259 together; its space brings two quotes and so
  // the 261 allowed for a command line.
  const std::pair<const char*, std::string> variables[] = {
      {"P259", program259}, {"P260", program260}, {"A259", std::string(259, 'a')},
      {"A260", std::string(260, 'a')}, {"S259", std::string(128, 'a') + " " + std::string(130, 'b')},
      {"E259", emoji129 + "a"}, {"E260", emoji130}, {"J259", cjk259}};
  struct Row {
    const char* name;
    std::string rest;
    bool refused;
  };
  // Where a row begins with "a", that token is p1.exe's argument, so the long token is a later
  // program or is taken by nothing. It is measured either way, and one bad token refuses the whole
  // item, p1.exe included.
  const Row rows[] = {
      {"later program of 259", "a %P259%", false},
      {"later program of 260", "a %P260%", true},
      {"argument of 259", "%A259%", false},
      {"argument of 260", "%A260%", true},
      {"argument of 259 with a space: 261 with its quotes", "%S259%", false},
      {"argument of 260 after a later program", "p2.exe %A260%", true},
      {"argument of 259 once a backslash goes", "%A259%\\", true},  // the token is 260
      {"token of 260 that no program takes", "a %A260%", true},
      {"characters of two units count two", "%E259%", false},
      {"characters of two units, one too many", "%E260%", true},
      {"three bytes, one unit", "%J259%", false},
      {"over-long token late in the list", "p2.exe p3.exe a %A260%", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    standin::reset();
    SetUp();
    // The reset at the top of the row drops the variables, so they are set again here.
    for (const auto& variable : variables) standin::setEnvironment(variable.first, variable.second);
    // The longest allowed program has to exist, or its row would end in a "not found" box instead
    // of a launch.
    standin::writeFile("C:\\WINDOWS\\SYSTEM\\" + program259, "MZ");
    // Minimized, so that a run which went ahead would have a closing step, and its absence for
    // refused items can be seen.
    mode = kShowMinimized;
    WindowHandle before = standin::newWindow();
    standin::setFocus(before);
    run("p1.exe", row.rest.c_str(), "Long Item");
    expectRestored();
    if (row.refused) {
      EXPECT_TRUE(standin::launches().empty()) << "nothing launched, nothing cut";
      ASSERT_EQ(standin::shownBoxes().size(), 1u);
      EXPECT_EQ(standin::shownBoxes()[0].text,
                "Cannot start Long Item: a program name or argument is too long.");
      EXPECT_EQ(standin::shownBoxes()[0].owner, main);
      EXPECT_EQ(standin::focus(), before);
      EXPECT_TRUE(standin::focusGiven().empty()) << "a refused item takes no closing step";
    } else {
      EXPECT_FALSE(standin::launches().empty());
      EXPECT_TRUE(standin::shownBoxes().empty());
      for (const auto& launch : standin::launches()) {
        // The limits hold for what was sent, quotes and full paths included, and not only for the
        // tokens as read.
        EXPECT_TRUE(withinLimit(launch.program.c_str(), kMaxProgramToken));
        EXPECT_TRUE(withinLimit(launch.tail.c_str(), kMaxCommandLine));
      }
    }
  }
}

TEST_F(LaunchItem, LongestArgumentIsPassedWhole) {
  standin::setEnvironment("A259", std::string(259, 'a'));
  run("p1.exe", "%A259%");
  ASSERT_EQ(standin::launches().size(), 1u);
  // Compares the whole text, since the limits test would also accept an argument that had been cut
  // short.
  EXPECT_EQ(standin::launches()[0].tail, std::string(259, 'A'));
}

// Quoted names and %NAME% variables: folders and files whose names have spaces, reached
// through quotes and through variables.
class QuotedItem : public LaunchItem {
 protected:
  void SetUp() override {
    LaunchItem::SetUp();
    // Made first, so that their names keep their letter case.
    for (const char* folder : {"C:\\some folder", "C:\\my files", "C:\\Program Files\\App"})
      standin::makeDirectory(folder);
    standin::writeFile("C:\\some folder\\rec.exe", "MZ");
    standin::writeFile("C:\\my files\\a b.txt", "");
    standin::makeDirectory("C:\\my files\\sub dir");
    standin::writeFile("C:\\Program Files\\App\\app.exe", "MZ");
    // DOCS and APP hold spaces, which must not split a token once the variable is expanded. QUOTED
    // holds a quote and a space, which has no valid form on a command line.
    standin::setEnvironment("DOCS", "C:\\my files");
    standin::setEnvironment("APP", "C:\\Program Files\\App\\app.exe");
    standin::setEnvironment("QUOTED", "a\" b");
    standin::setEnvironment("LONG", std::string(260, 'x'));
    standin::setEnvironment("PROGRAM260", "c:\\" + std::string(252, 'p') + " x.exe");
    // 3 + 58 + 6 characters, the 67 of program67 in the next test, which has to be found on disk
    // to start.
    standin::writeFile("C:\\" + std::string(58, 'P') + " X.EXE", "MZ");
  }
};

TEST_F(QuotedItem, LaunchesNamesWithSpacesQuoted) {
  const char* home = "C:\\ZARVO";
  const std::string spaced77 = "c:\\" + std::string(68, 'n') + " x.txt";  // 77, and 2 quotes
  // What spaced77 becomes: upper-cased and in quotes, 79 characters in all.
  const std::string sent77 = "\"C:\\" + std::string(68, 'N') + " X.TXT\"";
  const std::string program67 = "c:\\" + std::string(58, 'p') + " x.exe";
  struct Row {
    const char* name;
    std::string program;
    std::string rest;
    std::vector<Expected> launches;
  };
  // Quotes are sent only round a text that holds a space; "a,b" needs them in the menu file and
  // loses them on the way. Tails and later programs are upper-cased, while the working directory
  // keeps the letter case of the folder on disk. A quoted empty argument still takes p1.exe's
  // argument place and sends nothing.
  const std::vector<Row> rows = {
      {"quoted program and quoted file", "C:\\some folder\\rec.exe", "\"C:\\my files\\a b.txt\"",
       {{"\"C:\\some folder\\rec.exe\"", "\"C:\\MY FILES\\A B.TXT\"", 1, kC, "C:\\my files"}}},
      {"quoted plain directory: working directory, no text", "p1.exe", "\"c:\\my files\\sub dir\"",
       {{"p1.exe", "", 1, kC, "C:\\my files\\sub dir"}}},
      {"variable naming a folder", "p1.exe", "%DOCS%", {{"p1.exe", "", 1, kC, "C:\\my files"}}},
      {"variable inside quotes", "p1.exe", "\"%docs%\\a b.txt\"",
       {{"p1.exe", "\"C:\\MY FILES\\A B.TXT\"", 1, kC, "C:\\my files"}}},
      {"a value's spaces do not split", "p1.exe", "%DOCS%\\a", {{"p1.exe", "\"C:\\MY FILES\\A\"", 1, kC, home}}},
      {"later quoted program, upper-cased", "p1.exe",
       "\"C:\\Program Files\\App\\app.exe\" \"C:\\my files\\a b.txt\"",
       {{"p1.exe", "", 1, kC, home},
        {"\"C:\\PROGRAM FILES\\APP\\APP.EXE\"", "\"C:\\MY FILES\\A B.TXT\"", 7, kC, "C:\\my files"}}},
      {"later program from a variable", "p1.exe", "%APP%",
       {{"p1.exe", "", 1, kC, home}, {"\"C:\\PROGRAM FILES\\APP\\APP.EXE\"", "", 7, kC, home}}},
      {"first program as written", "C:\\Program Files\\App\\app.exe", "",
       {{"\"C:\\Program Files\\App\\app.exe\"", "", 1, kC, home}}},
      {"undefined variable as written", "p1.exe", "%NOPE%\\x", {{"p1.exe", "%NOPE%\\X", 1, kC, home}}},
      {"quoted commas, no space: no quotes sent", "p1.exe", "\"a,b\"", {{"p1.exe", "A,B", 1, kC, home}}},
      {"quoted empty argument", "p1.exe", "\"\" p2.exe",
       {{"p1.exe", "", 1, kC, home}, {"P2.EXE", "", 7, kC, home}}},
      {"79 with its quotes", "p1.exe", spaced77, {}},  // one word: the quotes split it
      {"79 with its quotes, quoted", "p1.exe", "\"" + spaced77 + "\"", {{"p1.exe", sent77, 1, kC, home}}},
      {"program of 67 with a space", "p1.exe", "\"" + program67 + "\"",
       {{"p1.exe", "", 1, kC, home}, {"\"C:\\" + std::string(58, 'P') + " X.EXE\"", "", 7, kC, home}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    standin::launches().clear();
    standin::shownBoxes().clear();
    run(row.program.c_str(), row.rest.c_str());
    // In this table an empty list does not mean that nothing starts: it marks the one row whose
    // unquoted path splits at its space.
    if (row.launches.empty()) {
      // An unquoted value with a space is two tokens, as always.
      ASSERT_EQ(standin::launches().size(), 1u);
      // p1.exe gets only the part before the space. The second token, x.txt, is neither a program
      // nor a second argument, so it is dropped.
      EXPECT_EQ(standin::launches()[0].tail, std::string("C:\\") + std::string(68, 'N'));
    } else {
      expectLaunches(row.launches);
    }
    expectRestored();
    EXPECT_TRUE(standin::shownBoxes().empty());
  }
}

TEST_F(QuotedItem, QuotesOutOfPlaceAndOverLongExpansionsLaunchNothing) {
  const char* badQuotes = "Cannot start Item: a quote in its program list is not closed, or is out of place.";
  const char* tooLong = "Cannot start Item: a program name or argument is too long.";
  struct Row {
    const char* name;
    std::string program;
    std::string rest;
    const char* message;
  };
  // %LONG% stands before the stray quote and is over the limit itself, yet the quote is told: the
  // quotes of the whole list are judged before any length. In the two rows with a quote and a
  // space, the space calls for quotes round the name, and the quote inside would end them early.
  const Row rows[] = {
      {"unclosed quote", "p1.exe", "a \"b c", badQuotes},
      {"text after the closing quote", "p1.exe", "\"a b\"c", badQuotes},
      {"a bad quote is told before a length", "p1.exe", "%LONG% \"x", badQuotes},
      {"a value with a quote and a space", "p1.exe", "%QUOTED%", badQuotes},
      {"a first program with a quote and a space", "a\" b.exe", "", badQuotes},
      {"later program of 260 with a space", "p1.exe", "%PROGRAM260%", tooLong},
      {"token over 259 once expanded", "p1.exe", "%LONG%", tooLong},
      {"token over 259 once expanded, no program takes it", "p1.exe", "a %LONG%", tooLong},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    standin::launches().clear();
    standin::shownBoxes().clear();
    run(row.program.c_str(), row.rest.c_str());
    // p1.exe would start by itself in most rows, so an empty list shows that the refusal covers
    // the whole item.
    EXPECT_TRUE(standin::launches().empty());
    ASSERT_EQ(standin::shownBoxes().size(), 1u);
    EXPECT_EQ(standin::shownBoxes()[0].text, row.message);
    expectRestored();
  }
}

}  // namespace
}  // namespace zarvo
