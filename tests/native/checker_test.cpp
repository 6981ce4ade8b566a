// The menu file checker on the stand-in: a table of small menu files, each with the
// findings it must give; the command's output and exit codes; and --explain set against
// what launching the items really does.
#include "check/checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/program.h"
#include "findings.h"
#include "launch/sequence.h"
#include "platform/dos.h"
#include "standin/standin.h"
#include "text/text.h"

namespace zarvo {
namespace {

using check::Kind;
using check::Severity;
// Severity decides the exit code of the command tested further down: one P finding makes it 1,
// while a file with N findings alone still exits with 0.
constexpr Severity P = Severity::Problem;
constexpr Severity N = Severity::Note;

using Expected = check::ExpectedFinding;
using check::describe;

// Ends every line with CR LF, the last one too, so crlf({"a", "b"}) gives "a\r\nb\r\n" and an
// empty list gives an empty string. Tests that need a last line without an end, or an end of
// another kind, append raw text after the result. A NUL cannot come in through a plain literal,
// since the conversion to std::string stops there; such text is built with an explicit length.
std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The one file that run() writes over on each call. It lies in C:\WORK, the folder the items start
// from, and it is also the file the command takes when it is given no name and no "Config File"
// key is set.
constexpr const char* kMenu = "C:\\WORK\\ZARVO.INI";

// A machine with programs in the program folder (C:\ZARVO) and the Windows folder, a data
// folder with a file, a hidden folder, and items that start from C:\WORK.
class Checker : public ::testing::Test {
 protected:
  // The findings depend on exactly which of these files exist and where, so a file added here can
  // turn an expected ProgramNotFound or MissingArgument into no finding. The folders must exist
  // before the directory changes at the end.
  void SetUp() override {
    standin::addDrive('D');
    standin::writeFile("C:\\ZARVO\\OK.EXE", "MZ");
    standin::writeFile("C:\\ZARVO\\TWO.EXE", "MZ");
    standin::writeFile("C:\\WINDOWS\\NOTEPAD.EXE", "MZ");
    standin::writeFile("C:\\DATA\\X.TXT", "x");
    standin::writeFile("C:\\DATA\\TOOL.EXE", "MZ");
    standin::writeFile("C:\\DATA\\RUN.BAT", "@echo off\r\n");
    standin::writeFile("C:\\DATA\\PROG.TXT", "MZ");
    standin::writeFile("C:\\DATA\\X.ZZZ", "z");
    // .zzz has a program set to open it and .txt has none. That difference separates the rows
    // where a document opens from those that expect NoAssociation.
    standin::setAssociation(".zzz", "open", "C:\\ZARVO\\TWO.EXE");
    // A folder whose name ends like a program's. Named as a program it gives FolderAsProgram,
    // where the plain folder C:\DATA opens in a folder window.
    standin::makeDirectory("C:\\DATA\\SUB.EXE");
    standin::writeFile("D:\\DOCS\\Y.TXT", "y");
    // Carries the hidden attribute beside the directory one, so a test for a folder has to look at
    // the directory bit and not compare the whole attribute value.
    standin::makeDirectory("C:\\HID", kAttrDirectory | kAttrHidden);
    standin::makeDirectory("C:\\WORK");
    standin::writeFile("C:\\MY APPS\\EDIT IT.EXE", "MZ");
    standin::writeFile("C:\\MY DOCS\\A B.TXT", "x");
    standin::setEnvironment("APPS", "C:\\MY APPS");
    // Long enough to overflow only together with a path: "c:\nowhere\" is 11 characters and the
    // value 250, so "c:\nowhere\%N250%" expands to 261, over the 259 a name may have.
    standin::setEnvironment("N250", std::string(250, 'n'));
    // Each drive keeps a current directory of its own. This sets the one of C:, and the next call
    // sets the one of D: without leaving C:, so that "d:y.txt" means D:\DOCS\Y.TXT while the
    // current drive stays 3.
    changeDirectory("C:\\WORK");
    changeDirectory("D:\\DOCS");
    // Must come after both directory changes, because it records the state that the checker and
    // launchItem take as the starting point of an item.
    initial = saveInitialDirectory();
  }

  // Writes the bytes as the menu file and returns the whole report, replacing the file of the
  // previous call. The checks inside are EXPECT and not ASSERT because a fatal GoogleTest
  // assertion can stand only in a function that returns void.
  check::Report run(const std::string& bytes, const Settings& settings = Settings{}) {
    standin::writeFile(kMenu, bytes);
    MenuFile menu;
    EXPECT_TRUE(copyWhole(menu.record.path, kMenu));
    check::Report report;
    // Even an empty or badly broken file must come out as Checked. What is wrong with it belongs
    // in the findings, and the other outcomes are left for a file that could not be checked at
    // all.
    EXPECT_EQ(check::checkMenuFile(menu, settings, initial, report), check::Outcome::Checked);
    return report;
  }

  // Reduces a report to line, severity and kind, so the tables can compare findings without their
  // wording. The wording has its own test below.
  static std::vector<Expected> found(const check::Report& report) {
    return check::expectedFindings(report);
  }

  // Handed to the checker and to launchItem alike. The comparison of the two holds only while both
  // begin from this same saved state.
  InitialDirectory initial;
};

// One menu file and the complete list of findings it must give. The lists are compared with ==, so
// an extra finding, a missing one or a different order fails the row, and an empty list says that
// the file must raise nothing.
struct Row {
  const char* name;
  // A std::string and not a C string, because some rows hold NUL bytes and must give their length.
  // The UTF-16 LE row counts 40: 2 for the mark, 14 for [Zarvo], 4 for the line end, 16 for
  // A=ok.exe and 4 for the last line end.
  std::string bytes;
  std::vector<Expected> findings;
};

TEST_F(Checker, EachFileGivesItsFindings) {
  // With "B=" before it this makes a line of 302 characters, well over the 253 a line can hold.
  // The row with ';' and 252 more characters sits exactly on the limit and must pass.
  const std::string x300(300, 'x');
  // One character over the 40 allowed for an item text.
  const std::string text41(41, 'T');
  // Fits as an item text, but the block it opens is looked up with its brackets: 39 + 2 = 41
  // characters, one over 40. That is why the row expects LongBlockName and not LongItemText.
  const std::string text39(39, 'S');
  // A line holds 253 characters: only variables pass the 259 of a name.
  const std::string program68 = "%P260%";
  // Six characters in the file, 260 once expanded. The variable itself is set below the table, as
  // the rows hold just its name.
  const std::string argument80 = "%A260%";
  const std::vector<Row> rows = {
      {"a clean file",
       crlf({"; comment", "[Zarvo]", "A=ok.exe", ";inside", "B=...", "Pad=notepad c:\\data\\x.txt",
             "", "[B]", "C=two.exe, c:\\data", "Tool=tool.exe c:\\data"}),
       {}},
      {"a Ctrl-Z after the last line", crlf({"[Zarvo]", "A=ok.exe"}) + "\x1a", {}},
      {"LF line ends", "[Zarvo]\nA=ok.exe\n", {{1, P, Kind::LoneLineFeed}, {1, P, Kind::NoTopBlock}}},
      {"CR line ends", "[Zarvo]\rA=ok.exe\r", {{1, P, Kind::LoneReturn}, {1, P, Kind::NoTopBlock}}},
      {"one LF line end among CR LF", "[Zarvo]\r\nA=ok.exe\nB=ok.exe\r\nC=ok.exe\r\n",
       {{2, P, Kind::LoneLineFeed}, {2, P, Kind::HiddenName}, {2, P, Kind::ProgramNotFound}}},
      {"LF ends from the middle on", crlf({"[Zarvo]", "A=ok.exe"}) + "B=ok.exe\nC=ok.exe\n" + std::string(300, ';'),
       {{3, P, Kind::LoneLineFeed}}},
      {"no CR LF after the last line", crlf({"[Zarvo]", "A=ok.exe"}) + "B=ok.exe",
       {{3, P, Kind::NoFinalLineEnd}}},
      {"a NUL byte", crlf({"[Zarvo]", "A=ok.exe"}) + std::string("B=o\0k.exe\r\n", 11) + crlf({"C=ok.exe"}),
       {{3, P, Kind::NulByte}}},
      {"a line over 253 characters", crlf({"[Zarvo]", "A=ok.exe", "B=" + x300, "C=ok.exe"}),
       {{3, P, Kind::LongLine}}},
      {"a line of exactly 253 characters", crlf({"[Zarvo]", "A=ok.exe", ";" + std::string(252, 'c')}), {}},
      // A byte-order mark, UTF-16 and valid UTF-8 need no word; a line that is not UTF-8 a note.
      {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + crlf({"[Zarvo]", "A=ok.exe"}), {}},
      {"UTF-16 LE text", std::string("\xFF\xFE[\0Z\0a\0r\0v\0o\0]\0\r\0\n\0A\0=\0o\0k\0.\0e\0x\0e\0\r\0\n\0", 40), {}},
      {"UTF-16 BE text, no last line end", std::string("\xFE\xFF\0[\0Z\0a\0r\0v\0o\0]\0\r\0\n\0A", 22),
       {{1, P, Kind::EmptyBlock}, {2, P, Kind::NoFinalLineEnd}}},
      {"UTF-8 names", crlf({"[Zarvo]", "J\xC3\xBCrgen \xE6\x97\xA5=ok.exe", "; \xF0\x9F\x98\x80"}), {}},
      {"lines in the legacy code page", crlf({"[Zarvo]", "J\xFCrgen=ok.exe", "A=ok.exe", "; \xE6\x97"}),
       {{2, N, Kind::LegacyText}, {4, N, Kind::LegacyText}}},
      {"an empty file", "", {{1, P, Kind::NoTopBlock}}},
      {"a header with a space after it", crlf({"[Zarvo] ", "A=ok.exe"}),
       {{1, P, Kind::NoTopBlock}, {1, P, Kind::SpacedHeader}}},
      {"a submenu's header with spaces around it",
       crlf({"; menus", "[Zarvo]", "Sub=...", "", " [Sub] ", "A=ok.exe"}),
       {{3, P, Kind::MissingBlock}, {5, P, Kind::SpacedHeader}}},
      {"a submenu's block missing", crlf({"[Zarvo]", "M=..."}), {{2, P, Kind::MissingBlock}}},
      {"a space before '=' of a submenu", crlf({"[Zarvo]", "Menu 2 =...", "", "[Menu 2]", "A=ok.exe"}),
       {{2, P, Kind::MissingBlock}}},
      {"a header differing in case", crlf({"[Zarvo]", "Menu=...", "", "[menu]", "A=ok.exe"}),
       {{2, P, Kind::MissingBlock}}},
      {"a header written twice",
       crlf({"[Zarvo]", "M=...", "", "[M]", "A=ok.exe", "", "[M]", "B=ok.exe"}),
       {{7, P, Kind::DuplicateHeader}}},
      {"a block no item leads to", crlf({"[Zarvo]", "A=ok.exe", "", "[Lost]", "B=ok.exe"}),
       {{4, N, Kind::UnusedBlock}}},
      {"a block with no items", crlf({"[Zarvo]", "M=...", "", "[M]", "", "A=ok.exe"}),
       {{4, P, Kind::EmptyBlock}, {6, P, Kind::AfterBlankLine}}},
      {"items after a blank line", crlf({"[Zarvo]", "A=ok.exe", "", "B=ok.exe", "C=ok.exe"}),
       {{4, P, Kind::AfterBlankLine}}},
      {"lines before the first block", crlf({"junk", "more", "[Zarvo]", "A=ok.exe"}),
       {{1, N, Kind::OutsideBlock}}},
      {"nested past four levels",
       crlf({"[Zarvo]", "M2=...", "", "[M2]", "M3=...", "", "[M3]", "M4=...", "", "[M4]", "M5=...", "",
             "[M5]", "A=nothing.exe"}),
       {{11, N, Kind::TooDeep}}},
      // Going round comes to a fifth level too.
      {"a submenu cycle", crlf({"[Zarvo]", "A=...", "", "[A]", "Zarvo=..."}),
       {{5, N, Kind::TooDeep}, {5, N, Kind::Cycle}}},
      {"a block opening itself", crlf({"[Zarvo]", "A=...", "", "[A]", "A=...", "B=ok.exe"}),
       {{5, N, Kind::TooDeep}, {5, N, Kind::Cycle}}},
      {"a block reached high up and at the fourth level",
       crlf({"[Zarvo]", "A=...", "C=...", "", "[A]", "B=...", "", "[B]", "C=...", "", "[C]", "D=...", "",
             "[D]", "E=ok.exe"}),
       {{12, N, Kind::TooDeep}}},
      {"a fourth-level block whose submenu is missing", crlf({"[Zarvo]", "A=...", "", "[A]", "B=...", "",
                                                             "[B]", "C=...", "", "[C]", "Gone=..."}),
       {{11, N, Kind::TooDeep}}},
      {"the same item text twice", crlf({"[Zarvo]", "A=ok.exe", "A=two.exe"}), {{3, P, Kind::DuplicateItem}}},
      {"an item text found first in a comment", crlf({"[Zarvo]", ";A=nothing.exe", "=;A=ok.exe"}),
       {{3, P, Kind::DuplicateItem}, {3, P, Kind::ProgramNotFound}}},
      {"an item text over 40 characters", crlf({"[Zarvo]", text41 + "=ok.exe"}), {{2, P, Kind::LongItemText}}},
      {"a block name over 40 characters", crlf({"[Zarvo]", text39 + "=...", "", "[" + text39 + "]", "A=ok.exe"}),
       {{2, P, Kind::LongBlockName}}},
      {"a first program over 259 characters", crlf({"[Zarvo]", "A=" + program68}), {{2, P, Kind::LongProgram}}},
      {"a later program over 259 characters", crlf({"[Zarvo]", "A=ok.exe " + program68}), {{2, P, Kind::TooLong}}},
      {"a command line over 259 characters", crlf({"[Zarvo]", "A=ok.exe " + argument80}), {{2, P, Kind::TooLong}}},
      {"empty values", crlf({"[Zarvo]", "A=", "B", "C=  ,"}),
       {{2, N, Kind::EmptyValue}, {3, N, Kind::EmptyValue}, {4, N, Kind::EmptyValue}}},
      {"a line of spaces", crlf({"[Zarvo]", "   ", "A=ok.exe"}), {{2, N, Kind::SpacesItem}}},
      {"a program nowhere", crlf({"[Zarvo]", "A=nothing.exe", "B=ok.exe"}), {{2, P, Kind::ProgramNotFound}}},
      {"a program only in another folder than it starts in", crlf({"[Zarvo]", "Tool=tool.exe"}),
       {{2, P, Kind::ProgramNotFound}}},
      {"an argument that names nothing", crlf({"[Zarvo]", "A=ok.exe c:\\nowhere\\x.txt"}),
       {{2, N, Kind::MissingArgument}}},
      {"an argument no program takes", crlf({"[Zarvo]", "A=ok.exe c:\\data\\x.txt notepad"}),
       {{2, N, Kind::UntakenArgument}}},
      {"a folder with further attributes", crlf({"[Zarvo]", "A=ok.exe c:\\hid"}), {}},
      {"quoted names with spaces and a variable",
       crlf({"[Zarvo]", "A=\"%APPS%\\edit it.exe\" \"c:\\my docs\\a b.txt\"", "B=ok.exe, \"c:\\my docs\""}), {}},
      {"an unclosed quote in the first token", crlf({"[Zarvo]", "A=\"ok.exe", "B=ok.exe"}),
       {{2, P, Kind::BadQuotes}}},
      {"an unclosed quote later", crlf({"[Zarvo]", "A=ok.exe \"c:\\my docs"}), {{2, P, Kind::BadQuotes}}},
      {"text after a closing quote", crlf({"[Zarvo]", "A=ok.exe \"c:\\my\"docs"}), {{2, P, Kind::BadQuotes}}},
      {"an undefined variable", crlf({"[Zarvo]", "A=ok.exe %NOWHERE%\\x.txt"}),
       {{2, N, Kind::UndefinedVariable}, {2, N, Kind::MissingArgument}}},
      {"an undefined variable in the program", crlf({"[Zarvo]", "A=%NOWHERE%\\ok.exe"}),
       {{2, N, Kind::UndefinedVariable}, {2, P, Kind::ProgramNotFound}}},
      // A document opens by the program set for its kind: here none is set for .txt.
      {"a document as the program", crlf({"[Zarvo]", "Readme=c:\\data\\x.txt", "Later=ok.exe c:\\data\\x.txt"}),
       {{2, P, Kind::NoAssociation}}},
      {"a document set to open", crlf({"[Zarvo]", "A=c:\\data\\x.zzz c:\\data", "B=c:\\data\\x.zzz ok.exe"}), {}},
      {"a document that is not there", crlf({"[Zarvo]", "A=c:\\data\\gone.zzz"}), {{2, P, Kind::NoSuchDocument}}},
      {"an address, then no folder", crlf({"[Zarvo]", "A=https://example.com c:\\data\\x.txt", "B=https://x.org/ c:\\data"}),
       {{2, N, Kind::IgnoredArgument}}},
      {"a folder named as a program, later", crlf({"[Zarvo]", "A=ok.exe, c:\\data\\x.txt, c:\\data\\sub.exe"}),
       {{2, P, Kind::FolderAsProgram}}},
      // A folder opens in a folder window; one named as a program is told.
      {"a folder as the program", crlf({"[Zarvo]", "Dir=c:\\data", "Sub=c:\\data\\sub.exe"}),
       {{3, P, Kind::FolderAsProgram}}},
      // By its ending: a program under a document's ending is a document, a batch file runs.
      {"a program and a batch file under any name", crlf({"[Zarvo]", "A=c:\\data\\prog.txt", "B=c:\\data\\run.bat"}),
       {{2, P, Kind::NoAssociation}}},
      {"a quoted empty program name", crlf({"[Zarvo]", "Odd=\"\" notepad.exe"}), {{2, P, Kind::EmptyProgramName}}},
      {"a variable that makes the program too long", crlf({"[Zarvo]", "A=%LONG%%LONG%.exe"}),
       {{2, P, Kind::LongProgram}}},
  };
  // Has to be set before the loop, since the names are expanded while a file is checked. One value
  // of 130 characters fits in a name, but "%LONG%%LONG%.exe" becomes 130 + 130 + 4 = 264.
  standin::setEnvironment("LONG", std::string(130, 'L'));
  // Expands to 256 + 4 = 260 characters, one over the limit and still with a program's ending. As
  // the first program it gives LongProgram, as a later one TooLong.
  standin::setEnvironment("P260", std::string(256, 'p') + ".exe");
  standin::setEnvironment("A260", std::string(260, 'a'));
  // All rows share one fixture, so files and variables set for one row are there for the next.
  // Only the menu file changes between them.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const check::Report report = run(row.bytes);
    const std::vector<Expected> got = found(report);
    EXPECT_TRUE(got == row.findings) << "expected:\n" << describe(row.findings) << "got:\n" << describe(got);
    // Checked for each row, so a file that stops the reader early must be closed just like a sound
    // one.
    EXPECT_EQ(standin::openHandles(), 0);
  }
}

// The words matter as much as the kind: each says what is wrong and what Zarvo does.
TEST_F(Checker, FindingsSayWhatIsWrongAndWhatZarvoDoes) {
  // A case gives fragments and not the full message, so the words between them may change without
  // failing the test.
  struct Case {
    std::string bytes;
    std::vector<std::string> words;  // in the text of finding `index`
    size_t index = 0;
  };
  const Case cases[] = {
      {"[Zarvo]\nA=ok.exe\nB=ok.exe\n",
       {"line 1 ends in LF alone", "(and 2 more lines end in LF alone)", "reads nothing from line 1 on",
        "(lines 1-3, with the block [Zarvo])"}},
      {crlf({"[Zarvo]", "A=ok.exe", "x" + std::string(260, 'y'), "", "[Later]", "B=ok.exe"}),
       {"line 3 is 261 characters long, over 253", "reads nothing from line 3 on",
        "lines 3-6, with the block [Later]"}},
      {crlf({"[Zarvo]", "Menu 2 =...", "", "[Menu 2]", "A=ok.exe"}),
       {"opens the block [Menu 2 ]", "[Menu 2] on line 4 differs from it only in spaces inside the brackets",
        "\"Could not find information on [Menu 2 ] in configuration file.\""}},
      {crlf({"[Zarvo]", "A=ok.exe", "; J\xFCrgen"}), {"line 3 is not UTF-8: read as code page 1252"}},
      {crlf({"[Zarvo]", "A=ok.exe"}) + "B=ok.exe\n" + crlf({"[Sub]", "C=ok.exe"}),
       {"line 3 ends in LF alone", "reads lines 3-4 as one line", "\"B=ok.exe\\u{000A}[Sub]\""}},
      {crlf({"[Zarvo]", "Sub=...", "", "[sub]"}),
       {"opens the block [Sub]", "[sub] on line 4 differs from it only in letter case"}},
      {crlf({"; menus", "[Zarvo] ", "A=ok.exe"}),
       {"the file has no [Zarvo] block ([Zarvo] on line 2 differs from it only in spaces around it)",
        "Zarvo shows \"Could not find information on [Zarvo] in configuration file.\" and an empty list"}},
      {crlf({"[Zarvo]", "A=ok.exe, x.txt"}),
       {"\"x.txt\" names no file or folder", "passed to \"ok.exe\" as the plain text \"X.TXT\""}},
      {crlf({"[Zarvo]", "A=ok.exe", "A=two.exe"}), {"already on line 2 of [Zarvo]", "opening either runs line 2"}},
      {crlf({"[Zarvo]", "S=...", "", "[S]  "}),
       {"the header \"[S]  \" has spaces around its brackets", "Zarvo does not take it for [S]"}, 1},
      {crlf({"[Zarvo]", "A=ok.exe", "", "[Zarvo]"}),
       {"the header [Zarvo] is written again (first on line 1)", "this block is never shown"}},
      {crlf({"[Zarvo]", "A=nothing.exe c:\\data"}),
       {"\"nothing.exe\" cannot be found from C:\\DATA", "does not start it"}},
      {crlf({"[Zarvo]", "Q=ok.exe \"c:\\my docs"}),
       {"a quote in the value is not closed",
        "\"Cannot start Q: a quote in its program list is not closed, or is out of place.\""}},
      {crlf({"[Zarvo]", "V=ok.exe %NOPE%"}), {"%NOPE% is no environment variable here", "\"%NOPE%\" is used as written"}},
      {crlf({"[Zarvo]", "A=...", "C=...", "", "[A]", "B=...", "", "[B]", "C=...", "", "[C]", "D=...", "",
             "[D]", "E=ok.exe"}),
       {"the submenu \"D\" would be a fifth level along [Zarvo] > A > B > C",
        "\"Zarvo menus cannot be nested past 4 levels.\"", "[D] is not shown from there"}},
      {crlf({"[Zarvo]", "A=ok.exe c:\\nowhere\\%N250%"}),
       {"\"c:\\nowhere\\%N250%\" is too long to be passed whole",
        "a name takes up to 259 characters once expanded",
        "\"Cannot start A: a program name or argument is too long.\" and starts nothing"}},
  };
  for (const Case& c : cases) {
    // Shows the first 60 bytes of the file as the name of the case; a shorter file is shown whole.
    SCOPED_TRACE(c.bytes.substr(0, 60));
    const check::Report report = run(c.bytes);
    // Guards the indexing below. With too few findings the test ends here instead of reading past
    // the end of the list.
    ASSERT_GT(report.findings.size(), c.index);
    const std::string& text = report.findings[c.index].text;
    for (const std::string& w : c.words)
      EXPECT_NE(text.find(w), std::string::npos) << "\"" << w << "\" not in: " << text;
  }
}

// A header that the reader cannot see is named where it stands.
TEST_F(Checker, AMissingBlockSaysWhereItsHeaderIs) {
  const check::Report report =
      run(crlf({"[Zarvo]", "Sub=...", "Far=...", "", "[Sub]" + std::string(260, ' ')}) + crlf({"A=ok.exe", "[Far]", "B=ok.exe"}));
  // Picks out the MissingBlock findings, because the overlong line is a finding of its own in the
  // same report.
  std::vector<std::string> texts;
  for (const check::Finding& f : report.findings)
    if (f.kind == Kind::MissingBlock) texts.push_back(f.text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("[Sub] on line 5 is nearly it, but Zarvo stops reading at line 5"), std::string::npos)
      << texts[0];
  EXPECT_NE(texts[1].find("its header on line 7 is not seen: Zarvo stops reading at line 5"), std::string::npos)
      << texts[1];
}

// Checks the report's data rather than its text: which blocks can be reached, their items, and
// what each item would start with which command line, directory and show command.
TEST_F(Checker, ListsTheBlocksItemsAndWhatTheyStart) {
  Settings settings;
  // Applies to the first program of an item. A later program is still minimized without
  // activation, because the default settings minimize the secondary ones.
  settings.configuredMode = kShowMaximized;
  const check::Report report = run(crlf({"[Zarvo]", "Sub=...", "Pad=notepad.exe c:\\data\\x.txt", "",
                                         "[Sub]", "Both=ok.exe c:\\data two.exe d:\\docs\\y.txt", "Back=..."}),
                                   settings);
  ASSERT_EQ(report.blocks.size(), 2u);
  EXPECT_EQ(report.blocks[0].name, "[Zarvo]");
  EXPECT_EQ(report.blocks[1].name, "[Sub]");
  // The level counts the steps down from [Zarvo], which makes a block opened from there 1.
  EXPECT_EQ(report.blocks[1].level, 1);
  EXPECT_EQ(report.blocks[1].line, 5);
  ASSERT_EQ(report.blocks[0].items.size(), 2u);
  EXPECT_EQ(report.blocks[0].items[0].opens, "[Sub]");
  const check::Item& pad = report.blocks[0].items[1];
  EXPECT_EQ(pad.line, 3);
  ASSERT_EQ(pad.starts.size(), 1u);
  // The first program keeps the spelling of the file, while later tokens come out in upper case,
  // as TWO.EXE and C:\DATA\X.TXT do below.
  EXPECT_EQ(pad.starts[0].program, "notepad.exe");
  EXPECT_EQ(pad.starts[0].commandLine, "C:\\DATA\\X.TXT");
  EXPECT_EQ(pad.starts[0].directory, "C:\\DATA");
  EXPECT_EQ(pad.starts[0].showCommand, kShowMaximized);
  // The folder where the search found the program, joined to the name as the item spells it. The
  // file itself was written as NOTEPAD.EXE.
  EXPECT_EQ(pad.starts[0].foundPath, "C:\\WINDOWS\\notepad.exe");

  const check::Item& both = report.blocks[1].items[0];
  // A token that names a program begins the next start, and the argument after it belongs to that
  // program. So ok.exe takes c:\data and two.exe takes d:\docs\y.txt, each with its own working
  // directory.
  ASSERT_EQ(both.starts.size(), 2u);
  EXPECT_EQ(both.starts[0].commandLine, "") << "a plain folder is the working directory";
  EXPECT_EQ(both.starts[0].directory, "C:\\DATA");
  EXPECT_EQ(both.starts[1].program, "TWO.EXE");
  EXPECT_EQ(both.starts[1].directory, "D:\\DOCS");
  EXPECT_EQ(both.starts[1].showCommand, kShowMinimizedNoActivate) << "minimize secondary";
  EXPECT_EQ(report.blocks[1].items[1].opens, "") << "Back=... looks for [Back]";
}

// The quotes in the menu file only hold a name together while the value is split. The report puts
// quotes back around names with a space in the program and the command line, but the working
// directory stays without them.
TEST_F(Checker, ANameWithASpaceIsExplainedAsItIsSent) {
  const check::Report report =
      run(crlf({"[Zarvo]", "A=\"%APPS%\\edit it.exe\" \"c:\\my docs\\a b.txt\" ok.exe c:\\none\\x y"}));
  ASSERT_EQ(report.blocks.size(), 1u);
  ASSERT_EQ(report.blocks[0].items.size(), 1u);
  const check::Item& item = report.blocks[0].items[0];
  ASSERT_EQ(item.starts.size(), 2u);
  EXPECT_EQ(item.starts[0].program, "\"C:\\MY APPS\\edit it.exe\"") << "quoted, as it is sent";
  EXPECT_TRUE(item.starts[0].found);
  EXPECT_EQ(item.starts[0].commandLine, "\"C:\\MY DOCS\\A B.TXT\"") << "quoted, as it is sent";
  EXPECT_EQ(item.starts[0].directory, "C:\\MY DOCS");
  EXPECT_EQ(item.starts[1].commandLine, "C:\\NONE\\X") << "x y are two tokens";
}

// --explain says what a run of each item does: the same programs, command lines, working
// directories and show commands as launchItem gives them, with nothing started by the
// checker and every drive where it was.
TEST_F(Checker, ExplainsWhatLaunchingReallyDoes) {
  // Each item takes another path through the launch: a document, a folder, no argument, a path
  // relative to D:, a missing argument, several programs, quoted names, a document without a
  // program, a folder named as a program, an empty name, a batch file and an address. Some of them
  // are meant to fail, since the checker has to foresee refusals as well.
  const std::string menu = crlf({"[Zarvo]", "File=ok.exe c:\\data\\x.txt", "Folder=ok.exe, c:\\data\\",
                                 "Nothing=ok.exe", "Other drive=ok.exe d:y.txt two.exe ..\\docs\\y.txt",
                                 "Relative=ok.exe ..\\data\\x.txt", "Missing=ok.exe nowhere extra",
                                 "Chain=ok.exe two.exe notepad.exe c:\\hid",
                                 "Quoted=\"%APPS%\\edit it.exe\" \"c:\\my docs\\a b.txt\" ok.exe \"c:\\my docs\"",
                                 "Document=c:\\data\\x.txt", "Folder=ok.exe c:\\data\\sub.exe two.exe",
                                 "Empty=\"\" two.exe c:\\data", "Batch=c:\\data\\run.bat, c:\\data\\prog.txt",
                                 "Viewer=c:\\data\\x.zzz c:\\hid two.exe", "Site=https://x.org/a d:y.txt"});
  // Three show modes with secondary programs minimized or not, six runs in all. The mode reaches
  // launchItem both in the settings and as an argument of its own, and the checker reads it from
  // the settings, so the two must carry the same value.
  for (int16_t mode : {kShowNormal, kShowMinimized, kShowMaximized}) {
    for (int16_t secondary : {0, 1}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", minimize secondary " + std::to_string(secondary));
      Settings settings;
      settings.configuredMode = mode;
      settings.minimizeSecondary = secondary;
      // Emptied before the check so that an entry found right after it can only have come from the
      // checker.
      standin::launches().clear();
      standin::shownBoxes().clear();
      const check::Report report = run(menu, settings);
      EXPECT_TRUE(standin::launches().empty()) << "the checker started something";
      EXPECT_TRUE(standin::shownBoxes().empty());
      // Drives are numbered from 1 for A:, so 3 is C: and 4 is D:. The checker has to move through
      // directories to resolve relative names, and these checks show that it puts both drives
      // back.
      EXPECT_EQ(currentDrive(), 3);
      char directory[260];
      ASSERT_TRUE(currentDirectory(3, directory, sizeof directory));
      EXPECT_STREQ(directory, "C:\\WORK");
      ASSERT_TRUE(currentDirectory(4, directory, sizeof directory));
      EXPECT_STREQ(directory, "D:\\DOCS") << "another drive's directory is put back too";

      ASSERT_EQ(report.blocks.size(), 1u);
      for (const check::Item& item : report.blocks[0].items) {
        SCOPED_TRACE(item.text);
        ASSERT_TRUE(item.lookedUp);
        // Emptied again for each item, because the sizes compared below must count one launch
        // alone.
        standin::launches().clear();
        standin::shownBoxes().clear();
        // Passes the program and the rest as the checker split them, so both sides work from the
        // same pieces and a difference must come from how the launch itself is worked out.
        launchItem(standin::newWindow(), settings, mode, initial, item.text.c_str(), item.program.c_str(),
                   item.rest.c_str());
        // Without this the next item that names d:y.txt would look for it in a different folder
        // than the one the checker assumed.
        changeDirectory("D:\\DOCS");  // a run leaves other drives where its arguments took them
        const auto& launched = standin::launches();
        // What the checker says will start is what starts, in order.
        std::vector<check::Start> starting;
        // The report also lists starts that will fail, marked as not found. They are left out here
        // because a failed start leaves no entry among the launches.
        for (const check::Start& start : item.starts)
          if (start.found) starting.push_back(start);
        // Fatal, since the loop below uses one index for both lists.
        ASSERT_EQ(launched.size(), starting.size());
        // An item that starts completely shows no box. One with a part that does not start shows
        // exactly one, as with the batch file followed by prog.txt, for which no program is set.
        EXPECT_EQ(standin::shownBoxes().size(), starting.size() == item.starts.size() ? 0u : 1u)
            << "what does not start is told";
        for (size_t i = 0; i < launched.size(); ++i) {
          const check::Start& start = starting[i];
          EXPECT_EQ(launched[i].program, start.program);
          EXPECT_EQ(launched[i].tail, start.commandLine);
          EXPECT_EQ(launched[i].directory, start.directory);
          EXPECT_EQ(launched[i].showCommand, start.showCommand);
        }
      }
    }
  }
}

// --- The command -------------------------------------------------------------------

struct Ran {
  // 0 when there are no problems, even if there are notes; 1 when there is at least one problem; 2
  // when the file could not be read or the arguments were wrong.
  int code;
  std::string out, err;
};

// Runs the command inside the test process. Its output and its errors arrive in two separate
// strings, so a test can also check that one of them stayed empty.
Ran command(std::vector<std::string> arguments) {
  Ran ran;
  ran.code = check::runChecker(arguments, ran.out, ran.err);
  return ran;
}

// Splits at each LF and drops it. Text after the last LF is not returned, but it fails the check
// at the end: for "a\nb" the result is {"a"} and start is 2 while the size is 3. Empty text gives
// no lines and passes.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "output ends with a line end";
  return lines;
}

TEST_F(Checker, TheCommandPrintsFindingsThenASummaryAndExitsByWhatItFound) {
  standin::writeFile("C:\\WORK\\CLEAN.INI", crlf({"[Zarvo]", "A=ok.exe", "B=", "", "[Lost]"}));
  standin::writeFile("C:\\WORK\\BAD.INI", crlf({"[Zarvo]", "A=nothing.exe", "B=two.exe"}) + "C=ok.exe");

  Ran clean = command({"clean.ini"});
  EXPECT_EQ(clean.code, 0);
  EXPECT_EQ(linesOf(clean.out), (std::vector<std::string>{
                                    "clean.ini:3: note: the item \"B\" has no value; opening it starts nothing",
                                    "clean.ini:5: note: no item leads to the block [Lost]; it is never shown",
                                    "0 problems, 2 notes"}));
  EXPECT_EQ(clean.err, "");

  Ran bad = command({"bad.ini"});
  EXPECT_EQ(bad.code, 1);
  const std::vector<std::string> lines = linesOf(bad.out);
  ASSERT_EQ(lines.size(), 3u);
  // rfind with position 0 can match only at the very start, so this tests for a prefix and leaves
  // the rest of the message free.
  EXPECT_EQ(lines[0].rfind("bad.ini:2: problem: the program \"nothing.exe\" cannot be found", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "bad.ini:4: problem: the last line has no CR LF at its end; Zarvo never reads it");
  EXPECT_EQ(lines[2], "2 problems, 0 notes");

  // A bare name is the file in the current folder, not one the system's search finds.
  standin::writeFile("C:\\WINDOWS\\ELSEWHERE.INI", crlf({"[Zarvo]", "A=ok.exe"}));
  Ran elsewhere = command({"elsewhere.ini"});
  EXPECT_EQ(elsewhere.code, 2);
  EXPECT_EQ(elsewhere.err, "zarvocheck: cannot read elsewhere.ini: there is no such file.\n");
  // The same file given by its full path is read and has no problems. So the 2 above came from
  // where the bare name was looked for, not from the file.
  EXPECT_EQ(command({"c:\\windows\\elsewhere.ini"}).code, 0);

  // --name changes the name printed before each finding, not the file that is read.
  Ran named = command({"--name", "menus/bad.ini", "bad.ini"});
  EXPECT_EQ(named.code, 1);
  EXPECT_EQ(named.out.rfind("menus/bad.ini:2: problem:", 0), 0u) << named.out;
}

// With no file given, the command settles on the same menu file as zarvo.exe: ZARVO.INI in the
// current folder, or the one that the "Config File" key names. The key is set anew before each
// later run, so the order of the steps matters.
TEST_F(Checker, WithoutAFileTheCommandChecksTheConfiguredOne) {
  standin::writeFile("C:\\WORK\\ZARVO.INI", crlf({"[Zarvo]", "A=ok.exe"}));
  Ran configured = command({});
  EXPECT_EQ(configured.code, 0);
  EXPECT_EQ(configured.out, "0 problems, 0 notes\n");

  standin::writeFile("D:\\MENUS\\MY.INI", crlf({"[Zarvo]", "A=nothing.exe"}));
  standin::setProfileKey("Zarvo", "Config File", "D:\\MENUS\\MY.INI");
  Ran other = command({});
  EXPECT_EQ(other.code, 1);
  EXPECT_EQ(other.out.rfind("D:\\MENUS\\MY.INI:2: problem:", 0), 0u) << other.out;

  standin::setProfileKey("Zarvo", "Config File", "D:\\MENUS\\NONE.INI");
  Ran missing = command({});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err,
            "zarvocheck: cannot read D:\\MENUS\\NONE.INI: there is no such file (the menu file zarvo.exe "
            "would use; it would offer to create it).\n");
  EXPECT_FALSE(standin::exists("D:\\MENUS\\NONE.INI")) << "nothing is created";

  // 3 + 300 = 303 characters, over the limit of 259. The name must be refused and not cut short,
  // as a shortened path could name another file.
  standin::setProfileKey("Zarvo", "Config File", "D:\\" + std::string(300, 'L'));
  Ran tooLong = command({});
  EXPECT_EQ(tooLong.code, 2);
  EXPECT_EQ(tooLong.err.rfind("zarvocheck: cannot read the menu file: its name in WIN.INI (\"Config File\") is "
                              "over 259 characters, and Zarvo refuses it: D:\\LLL", 0),
            0u)
      << tooLong.err;
  // Covers all the runs above: the command tells its errors through its output alone, even where
  // zarvo.exe would ask in a box.
  EXPECT_TRUE(standin::shownBoxes().empty());
}

TEST_F(Checker, TheCommandExitsWith2WhenItCannotRead) {
  // A folder with the name of a menu file. It exists, so it must get another message than a file
  // that is not there.
  standin::makeDirectory("C:\\WORK\\FOLDER.INI");
  standin::writeFile("C:\\WORK\\LOCKED.INI", crlf({"[Zarvo]"}));
  standin::setUnreadable("C:\\WORK\\LOCKED.INI", true);
  // A readable file, so that the --from cases fail because of their folder and nothing else.
  standin::writeFile("C:\\WORK\\M.INI", crlf({"[Zarvo]"}));
  struct Case {
    std::vector<std::string> arguments;
    std::string err;  // its first line
  };
  const Case cases[] = {
      {{"nope.ini"}, "zarvocheck: cannot read nope.ini: there is no such file."},
      {{"folder.ini"}, "zarvocheck: cannot read folder.ini: it is a folder or cannot be opened."},
      {{"locked.ini"}, "zarvocheck: cannot read locked.ini: it cannot be opened for reading."},
      {{std::string(300, 'n')}, "zarvocheck: cannot read " + std::string(300, 'n') +
                                    ": its path is over 259 characters, more than Zarvo takes."},
      {{"--frobnicate"}, "zarvocheck: unknown option --frobnicate"},
      {{"a.ini", "b.ini"}, "zarvocheck: one menu file at a time, not also b.ini"},
      {{"--name"}, "zarvocheck: --name needs the name to give the file"},
      {{"--from"}, "zarvocheck: --from needs the folder the items start from"},
      {{"--from", "c:\\nowhere", "m.ini"}, "zarvocheck: --from c:\\nowhere: there is no such folder."},
      {{"--from", "c:\\data\\x.txt", "m.ini"}, "zarvocheck: --from c:\\data\\x.txt: there is no such folder."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    Ran ran = command(c.arguments);
    EXPECT_EQ(ran.code, 2);
    EXPECT_EQ(ran.out, "");
    // Compares the first line alone, which leaves further lines of help after it free. Without a
    // line end, find gives npos and substr takes the whole text.
    EXPECT_EQ(ran.err.substr(0, ran.err.find('\n')), c.err);
  }
  // Checked after all the failing cases, among them a folder and a locked file, where opening goes
  // wrong partway.
  EXPECT_EQ(standin::openHandles(), 0);
  Ran help = command({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("usage: zarvocheck [--explain] [--from DIR] [--name NAME] [FILE]", 0), 0u);

  // The project's version, as the About box of zarvo.exe shows it; a wrong option still fails.
  Ran version = command({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, std::string("zarvocheck ") + ZARVO_PROJECT_VERSION + "\n");
  EXPECT_EQ(command({"--version", "--nonsense"}).code, check::kExitUnreadable);
}

TEST_F(Checker, ExplainPrintsEveryItemOfEveryMenuThatCanBeShown) {
  standin::writeFile("C:\\WORK\\M.INI",
                     crlf({"[Zarvo]", "File=ok.exe c:\\data\\x.txt", "Sub=...", "", "[Sub]",
                           "Two=ok.exe two.exe", "Gone=...", "View=c:\\data\\x.zzz c:\\data ok.exe",
                           "Doc=c:\\data\\x.txt", "Dir=c:\\data", "", "[Unused]", "U=ok.exe"}));
  // Turns into show command 7, minimized without activation, for first programs as well as later
  // ones. With the default of 1 a first program gets show command 1.
  standin::setProfileKey("Zarvo", "StartApps", "2");
  Ran ran = command({"--explain", "m.ini"});
  EXPECT_EQ(ran.code, 1) << ran.out;
  const std::vector<std::string> lines = linesOf(ran.out);
  const std::vector<std::string> expected = {
      "m.ini:1: explain: settings StartApps 2, Minimize Secondary 1; items start from C:\\WORK (where "
      "zarvocheck was started: zarvo.exe starts items from the folder it was started in; --from DIR "
      "assumes another)",
      "m.ini:2: explain: [Zarvo] \"File\": starts ok.exe (C:\\ZARVO\\ok.exe), command line "
      "\"C:\\DATA\\X.TXT\", in C:\\DATA, minimized without activation (show command 7)",
      "m.ini:3: explain: [Zarvo] \"Sub\": opens [Sub]",
      "m.ini:6: explain: [Sub] \"Two\": starts ok.exe (C:\\ZARVO\\ok.exe), command line \"\", in "
      "C:\\WORK, minimized without activation (show command 7)",
      "m.ini:6: explain: [Sub] \"Two\": then starts TWO.EXE (C:\\ZARVO\\TWO.EXE), command line \"\", in "
      "C:\\WORK, minimized without activation (show command 7)",
      "m.ini:7: explain: [Sub] \"Gone\": opens nothing: the block [Gone] is not in the file",
      "m.ini:8: explain: [Sub] \"View\": opens c:\\data\\x.zzz with C:\\ZARVO\\TWO.EXE, the program set for "
      ".zzz files, in C:\\DATA, minimized without activation (show command 7)",
      "m.ini:8: explain: [Sub] \"View\": then starts OK.EXE (C:\\ZARVO\\OK.EXE), command line \"\", in "
      "C:\\WORK, minimized without activation (show command 7)",
      "m.ini:9: explain: [Sub] \"Doc\": opens c:\\data\\x.txt (no program is set to open .txt files: it will "
      "not open), in C:\\WORK, minimized without activation (show command 7)",
      "m.ini:10: explain: [Sub] \"Dir\": opens the folder c:\\data in a folder window, in C:\\WORK, minimized "
      "without activation (show command 7)",
  };
  // At least as many and not equal, because the findings and the summary follow the explain lines.
  // Being fatal, it also keeps the loop below within the list.
  ASSERT_GE(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
  EXPECT_EQ(lines.back(), "2 problems, 1 note");
  EXPECT_TRUE(standin::launches().empty());
}

// --from puts the checker where zarvo.exe would have been started: items without a folder
// argument start there and programs are searched from there; afterwards every drive and
// directory is as it was.
TEST_F(Checker, FromAssumesTheFolderZarvoWasStartedIn) {
  // TOOL.EXE exists only in C:\DATA, so the first item can be started from there and not from
  // C:\WORK. The second names a file through the current directory of D:, which a --from on C:
  // must leave alone.
  standin::writeFile("C:\\WORK\\M.INI", crlf({"[Zarvo]", "Tool=tool.exe", "Two=two.exe d:y.txt"}));
  Ran here = command({"--explain", "m.ini"});
  EXPECT_EQ(here.code, 1) << "tool.exe is not found from C:\\WORK";

  // The same folder in other letter case, with a backslash at the end, and relative to C:\WORK.
  // All three must be reported as C:\DATA.
  for (const char* from : {"c:\\data", "C:\\DATA\\", "..\\data"}) {
    SCOPED_TRACE(from);
    Ran there = command({"--explain", "--from", from, "m.ini"});
    EXPECT_EQ(there.code, 0) << there.out;
    const std::vector<std::string> lines = linesOf(there.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "m.ini:1: explain: settings StartApps 1, Minimize Secondary 1; items start from "
                        "C:\\DATA (given by --from)");
    EXPECT_EQ(lines[1], "m.ini:2: explain: [Zarvo] \"Tool\": starts tool.exe (C:\\DATA\\tool.exe), command line "
                        "\"\", in C:\\DATA, normal (show command 1)");
    EXPECT_NE(lines[2].find("in D:\\DOCS"), std::string::npos) << lines[2];
    // Read after the command has returned: --from may move the process only while the file is
    // being checked.
    EXPECT_EQ(currentDrive(), 3);
    char directory[260];
    ASSERT_TRUE(currentDirectory(3, directory, sizeof directory));
    EXPECT_STREQ(directory, "C:\\WORK");
    ASSERT_TRUE(currentDirectory(4, directory, sizeof directory));
    EXPECT_STREQ(directory, "D:\\DOCS");
  }

  // Another drive: its own directory is put back as well.
  Ran other = command({"--explain", "--from", "d:\\", "m.ini"});
  // Starting from the root of D: changes the directory of a drive that is not the current one.
  // Putting back C: alone would leave D: at its root instead of D:\DOCS, which the checks below
  // would catch.
  EXPECT_NE(other.out.find("items start from D:\\ (given by --from)"), std::string::npos) << other.out;
  EXPECT_EQ(currentDrive(), 3);
  char directory[260];
  ASSERT_TRUE(currentDirectory(4, directory, sizeof directory));
  EXPECT_STREQ(directory, "D:\\DOCS");
  EXPECT_TRUE(standin::launches().empty());
}

}  // namespace
}  // namespace zarvo

namespace zarvo {
namespace {

// What the interpreter would expand is a problem in the launch's own words; a name with a
// hidden character is a problem, an item text with one a note; and no line of the output
// holds such a character raw, --explain's included.
TEST_F(Checker, BatchTextAndLookalikeNamesAreTold) {
  // This file and the next two exist so that the hidden character or the ampersand is the only
  // thing to report. Without them the rows would also give ProgramNotFound or MissingArgument.
  standin::writeFile("C:\\ZARVO\\NOTE\u200BPAD.EXE", "MZ");
  standin::writeFile("C:\\DATA\\R&D.TXT", "");
  standin::writeFile("C:\\DATA\\X\u202E.TXT", "");
  // The severity depends on where the character stands. In a program or argument it changes which
  // file is named, a problem; in the item text it changes only what is read in the list, a note.
  const std::vector<Row> rows = {
      {"a batch file's argument with a percent sign", crlf({"[Zarvo]", "B=c:\\data\\run.bat 50%"}),
       {{2, P, Kind::BatchText}}},
      {"one with an ampersand is quoted, no finding", crlf({"[Zarvo]", "B=c:\\data\\run.bat c:\\data\\r&d.txt"}), {}},
      {"a zero-width space in a program", crlf({"[Zarvo]", "Notepad=note\u200Bpad.exe"}),
       {{2, P, Kind::HiddenName}}},
      {"a right-to-left override in an argument", crlf({"[Zarvo]", "A=ok.exe c:\\data\\x\u202E.txt"}),
       {{2, P, Kind::HiddenName}}},
      {"in the item text only", crlf({"[Zarvo]", "Photo \u202Egpj.exe=ok.exe"}), {{2, N, Kind::HiddenText}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<Expected> got = found(run(row.bytes));
    EXPECT_TRUE(got == row.findings) << "expected:\n" << describe(row.findings) << "got:\n" << describe(got);
  }

  // Puts hidden characters in the item text and in the program of one item, so they pass through
  // both the explain lines and the findings. The second item gives a batch file an argument with
  // exclamation marks, which refuses the whole item.
  standin::writeFile("C:\\WORK\\M.INI", crlf({"[Zarvo]", "Photo \u202Egpj.exe=note\u200Bpad.exe c:\\data\\x.txt",
                                               "Bat=c:\\data\\run.bat !x!"}));
  Ran ran = command({"--explain", "m.ini"});
  EXPECT_EQ(ran.code, 1);
  for (const char* raw : {"\u202E", "\u200B"}) EXPECT_EQ(ran.out.find(raw), std::string::npos) << ran.out;
  const std::vector<std::string> lines = linesOf(ran.out);
  const std::vector<std::string> expected = {
      "m.ini:2: explain: [Zarvo] \"Photo \\u{202E}gpj.exe\": starts note\\u{200B}pad.exe "
      "(C:\\ZARVO\\note\\u{200B}pad.exe), command line \"C:\\DATA\\X.TXT\", in C:\\DATA, normal (show command 1)",
      "m.ini:3: explain: [Zarvo] \"Bat\": starts nothing: a batch file cannot be given a %, ! or \" whole",
      "m.ini:2: note: the item text \"Photo \\u{202E}gpj.exe\" holds characters that do not show (written "
      "here as \\u{...}); on a screen it reads as \"Photo gpj.exe\"; Zarvo lists it as written, so it may "
      "look like another item or read otherwise",
      "m.ini:2: problem: the program \"note\\u{200B}pad.exe\" holds characters that do not show (written "
      "here as \\u{...}); on a screen it reads as \"notepad.exe\"; it names another program than the one "
      "it looks like, and Zarvo starts it as written",
      "m.ini:3: problem: \"!x!\" holds a %, ! or \", which the command interpreter that runs the batch file "
      "would expand or end, quoted or not; opening it says \"Cannot start Bat: a batch file cannot be given "
      "a percent sign, an exclamation mark or a quote in its command line.\" and starts nothing",
      "2 problems, 1 note",
  };
  // One line more than expected, because the output begins with the settings line, which is not in
  // the list. The loop below skips it with i + 1.
  ASSERT_EQ(lines.size(), expected.size() + 1) << ran.out;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i + 1], expected[i]);
  EXPECT_TRUE(standin::launches().empty());
}

}  // namespace
}  // namespace zarvo
