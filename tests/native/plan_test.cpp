// The launch plan: what each pass will start, where, with what, worked out without
// moving; and the full paths it works with.
#include "launch/plan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "launch/path.h"
#include "launch/sequence.h"
#include "platform/dos.h"
#include "resource.h"
#include "standin/standin.h"

namespace zarvo {
namespace {

class Plan : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::reset();
    standin::addDrive('D');
    standin::makeDirectory("C:\\WORK\\NOTES");
    standin::writeFile("C:\\WORK\\NOTES\\TODO.TXT", "");
    standin::writeFile("C:\\WORK\\TODO.TXT", "");
    standin::makeDirectory("C:\\WINDOWS\\SYSTEM");
    standin::writeFile("C:\\WINDOWS\\SYSTEM\\P1.EXE", "MZ");
    standin::writeFile("C:\\WINDOWS\\SYSTEM\\P2.EXE", "MZ");
    standin::writeFile("D:\\DATA\\X.TXT", "");
    standin::writeFile("D:\\DATA\\Y.TXT", "");
    standin::writeFile("D:\\DATA\\TOOL.EXE", "MZ");
    // The run starts from C:\WORK while the process stands elsewhere: the plan goes by
    // the initial directory it is given, never by where the process happens to be.
    changeDirectory("C:\\WORK");
    initial = saveInitialDirectory();
    changeDirectory("C:\\WINDOWS");
  }

  LaunchPlan plan(const char* program, const char* rest) {
    return planLaunch(settings, kShowNormal, initial, program, rest);
  }

  Settings settings;
  InitialDirectory initial;
};

TEST_F(Plan, EachPassSaysWhatStartsWhereWithoutMovingAnything) {
  struct Row {
    const char* name;
    const char* program;
    const char* rest;
    int pass;
    const char* application;  // "" for a pass that finds nothing
    const char* text;         // the tail's text
    int drive;
    const char* directory;
  };
  const Row rows[] = {
      // Sent as its full path: from NOTES, NOTES\TODO.TXT would name NOTES\NOTES\TODO.TXT.
      {"relative file with a folder", "p1.exe", "notes\\todo.txt", 0, "C:\\WINDOWS\\SYSTEM\\p1.exe",
       "C:\\WORK\\NOTES\\TODO.TXT", 3, "C:\\WORK\\NOTES"},
      {"rooted file", "p1.exe", "\\work\\notes\\todo.txt", 0, "C:\\WINDOWS\\SYSTEM\\p1.exe",
       "C:\\WORK\\NOTES\\TODO.TXT", 3, "C:\\WORK\\NOTES"},
      {"relative file without a folder: as written", "p1.exe", "todo.txt", 0,
       "C:\\WINDOWS\\SYSTEM\\p1.exe", "TODO.TXT", 3, "C:\\WORK"},
      {"a URL as written, nothing moves", "p1.exe", "https://example.com/A/b.html", 0,
       "C:\\WINDOWS\\SYSTEM\\p1.exe", "https://example.com/A/b.html", 3, "C:\\WORK"},
      {"relative folder", "p1.exe", "notes", 0, "C:\\WINDOWS\\SYSTEM\\p1.exe", "", 3, "C:\\WORK\\NOTES"},
      {"missing argument: initial directory", "p1.exe", "nothing.txt", 0,
       "C:\\WINDOWS\\SYSTEM\\p1.exe", "NOTHING.TXT", 3, "C:\\WORK"},
      {"another drive", "p1.exe", "d:\\data\\x.txt", 0, "C:\\WINDOWS\\SYSTEM\\p1.exe",
       "D:\\DATA\\X.TXT", 4, "D:\\DATA"},
      // The first pass left D: in \DATA, so D:Y.TXT is found there.
      {"drive-relative after another drive", "p1.exe", "d:\\data\\x.txt p2.exe d:y.txt", 2,
       "C:\\WINDOWS\\SYSTEM\\P2.EXE", "D:Y.TXT", 4, "D:\\DATA"},
      {"not found", "nowhere.exe", "", 0, "", "", 3, "C:\\WORK"},
      // A name that ends in a separator names a folder: a file so written is not there.
      {"a file written with a trailing slash names nothing", "p1.exe", "d:\\data\\x.txt/", 0,
       "C:\\WINDOWS\\SYSTEM\\p1.exe", "D:\\DATA\\X.TXT/", 3, "C:\\WORK"},
      // X.TXT\. is X.TXT, whose folder part X.TXT is no folder: changing to it fails.
      {"a folder part that is a file moves no directory", "p1.exe", "d:\\data\\x.txt\\.", 0,
       "C:\\WINDOWS\\SYSTEM\\p1.exe", "D:\\DATA\\X.TXT\\.", 4, "D:\\"},
      // The first pass leaves D: in \DATA, where the program named D:TOOL.EXE then is.
      {"a program on another drive, from where the run leaves that drive", "p1.exe",
       "d:\\data\\x.txt d:tool.exe", 2, "D:\\DATA\\TOOL.EXE", "", 3, "C:\\WORK"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LaunchPlan p = plan(row.program, row.rest);
    ASSERT_FALSE(p.refused());
    ASSERT_GT(p.passes.size(), static_cast<size_t>(row.pass));
    const LaunchPass& pass = p.passes[static_cast<size_t>(row.pass)];
    EXPECT_EQ(pass.search, row.application[0] != '\0' ? Search::Found : Search::NotFound);
    EXPECT_STREQ(pass.application, row.application);
    EXPECT_EQ(std::string(pass.tail.text),
              row.text);
    EXPECT_EQ(pass.drive, row.drive);
    EXPECT_STREQ(pass.directory, row.directory);
    char where[260];
    ASSERT_TRUE(currentDirectory(3, where, sizeof where));
    EXPECT_STREQ(where, "C:\\WINDOWS") << "nothing moved";
    EXPECT_EQ(currentDrive(), 3);
    ASSERT_TRUE(currentDirectory(4, where, sizeof where));
    EXPECT_STREQ(where, "D:\\") << "nor on another drive";
  }
}

// The item's first token: a program by its ending (a batch file too) starts as a program;
// an address, a document, a shortcut or a folder is opened by the system, and takes a folder
// after it as its working directory and nothing else.
TEST_F(Plan, TheFirstTokenIsReadAsAProgramDocumentShortcutFolderOrAddress) {
  standin::writeFile("C:\\WORK\\REPORT.ZZZ", "");
  standin::writeFile("C:\\WORK\\TOOL.LNK", "");
  standin::writeFile("C:\\WORK\\README", "");
  standin::writeFile("C:\\WORK\\RUN.BAT", "");
  standin::writeFile("C:\\WORK\\LIST.EXE", "");  // no program, but the system runs it as one
  standin::writeFile("C:\\WORK\\NOTES\\SCAN.EXE", "");  // no program inside: still one by name
  standin::makeDirectory("C:\\WORK\\ARCHIVE.2024");
  struct Row {
    const char* program;
    const char* rest;
    PassKind kind;
    const char* application;  // "" when it does not exist
    const char* directory;
    bool ignored;  // the token after it is taken by nothing
    size_t passes;
  };
  const Row rows[] = {
      {"p1.exe", "", PassKind::Program, "C:\\WINDOWS\\SYSTEM\\p1.exe", "C:\\WORK", false, 1},
      {"p1", "", PassKind::Program, "C:\\WINDOWS\\SYSTEM\\p1.exe", "C:\\WORK", false, 1},
      {"run.bat", "", PassKind::Program, "C:\\WORK\\run.bat", "C:\\WORK", false, 1},
      {"notes\\scan.exe", "", PassKind::Program, "C:\\WORK\\notes\\scan.exe", "C:\\WORK", false, 1},
      // Read by the path found, as the system reads it: LIST.EXE, started as a program.
      {"list.exe/.", "", PassKind::Program, "C:\\WORK\\list.exe", "C:\\WORK", false, 1},
      {"tool.lnk/.", "", PassKind::Shortcut, "C:\\WORK\\tool.lnk", "C:\\WORK", false, 1},
      {"report.zzz\\", "", PassKind::Program, "", "C:\\WORK", false, 1},  // a folder's name: none there
      {"report.zzz", "", PassKind::Document, "C:\\WORK\\report.zzz", "C:\\WORK", false, 1},
      {"C:\\Work\\Report.zzz", "", PassKind::Document, "C:\\Work\\Report.zzz", "C:\\WORK", false, 1},
      {"readme", "", PassKind::Document, "C:\\WORK\\readme", "C:\\WORK", false, 1},
      {"gone.zzz", "", PassKind::Document, "", "C:\\WORK", false, 1},
      {"tool.lnk", "", PassKind::Shortcut, "C:\\WORK\\tool.lnk", "C:\\WORK", false, 1},
      {"notes", "", PassKind::Folder, "C:\\WORK\\notes", "C:\\WORK", false, 1},
      {"archive.2024", "", PassKind::Folder, "C:\\WORK\\archive.2024", "C:\\WORK", false, 1},
      {"https://example.com/A?b=1", "", PassKind::Address, "https://example.com/A?b=1", "C:\\WORK", false, 1},
      // A folder after it is its working directory; anything else is ignored and moves nothing.
      {"report.zzz", "notes", PassKind::Document, "C:\\WORK\\report.zzz", "C:\\WORK\\NOTES", false, 1},
      {"report.zzz", "d:\\data\\x.txt", PassKind::Document, "C:\\WORK\\report.zzz", "C:\\WORK", true, 1},
      {"https://example.com", "nothing", PassKind::Address, "https://example.com", "C:\\WORK", true, 1},
      // A program after it starts another pass, as after any program.
      {"report.zzz", "p2.exe todo.txt", PassKind::Document, "C:\\WORK\\report.zzz", "C:\\WORK", false, 2},
      // Not found without an ending: a program that is not found, as before.
      {"nowhere", "", PassKind::Program, "", "C:\\WORK", false, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.program) + " " + row.rest);
    const LaunchPlan p = plan(row.program, row.rest);
    ASSERT_FALSE(p.refused());
    ASSERT_EQ(p.passes.size(), row.passes);
    const LaunchPass& pass = p.passes[0];
    EXPECT_EQ(pass.kind, row.kind);
    EXPECT_EQ(pass.opens(), row.kind != PassKind::Program);
    EXPECT_EQ(pass.search, row.application[0] != '\0' ? Search::Found : Search::NotFound);
    EXPECT_STREQ(pass.application, row.application);
    EXPECT_STREQ(pass.directory, row.directory);
    EXPECT_EQ(pass.moves, std::string(row.directory) != "C:\\WORK");
    EXPECT_EQ(pass.ignoresArgument, row.ignored);
    if (pass.opens()) EXPECT_STREQ(pass.tail.text, "") << "nothing is sent to what the system opens";
  }
  // The document's pass left D: alone: the ignored argument moved nothing, so the next
  // program's D:-relative argument is taken from D:'s own directory.
  const LaunchPlan p = plan("report.zzz", "d:\\data\\x.txt p2.exe d:y.txt");
  ASSERT_EQ(p.passes.size(), 3u);
  EXPECT_EQ(p.passes[2].argument.kind, TokenKind::Missing);
  // A later program is a program by its ending only.
  const LaunchPlan later = plan("p1.exe", "p2.exe report.zzz");
  ASSERT_EQ(later.passes.size(), 2u);
  EXPECT_EQ(later.passes[1].kind, PassKind::Program);
  EXPECT_STREQ(later.passes[1].tail.text, "REPORT.ZZZ");
}

// A batch file is run by the command interpreter, which reads & | < > ^ ( ) as commands
// and expands % and ! even between quotes: the first are quoted, the second refused, and
// the rule is applied to the text as sent (a variable expanded first).
TEST_F(Plan, ABatchFileGetsItsArgumentsWholeOrIsRefused) {
  standin::writeFile("C:\\WINDOWS\\SYSTEM\\TEST.BAT", "@echo off\r\n");
  standin::writeFile("C:\\WINDOWS\\SYSTEM\\TOOL.CMD", "@echo off\r\n");
  standin::writeFile("C:\\DOCS\\R&D.TXT", "");
  standin::setEnvironment("AMP", "y&evil");
  struct Row {
    const char* program;
    const char* rest;
    const char* tail;   // nullptr: refused
    const char* token;  // the token refused
  };
  const Row rows[] = {
      {"test.bat", "c:\\docs\\r&d.txt", "\"C:\\DOCS\\R&D.TXT\"", ""},
      {"test.bat", "a|b", "\"A|B\"", ""},
      {"test.bat", "x^y", "\"X^Y\"", ""},
      {"test.bat", "(1)", "\"(1)\"", ""},
      {"test.bat", "%AMP%", "\"Y&EVIL\"", ""},
      {"test.bat", "x&evil", "\"X&EVIL\"", ""},
      {"TOOL.CMD", "a;b", "\"A;B\"", ""},
      {"test.bat", "plain.txt", "PLAIN.TXT", ""},
      {"test.bat", "50%", nullptr, "50%"},
      {"test.bat", "!x!", nullptr, "!x!"},
      {"test.bat", "%NOPE%", nullptr, "%NOPE%"},  // no such variable: the interpreter would expand it
      {"test.bat", "\"a b\" 50%", "\"A B\"", ""},  // an argument no program takes is sent nowhere
      {"p1.exe", "x&evil", "X&EVIL", ""},  // a program reads its own command line: as before
      {"p1.exe", "50%", "50%", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.program) + " " + row.rest);
    const LaunchPlan p = plan(row.program, row.rest);
    if (row.tail == nullptr) {
      EXPECT_EQ(p.refusal, Refusal::BatchText);
      EXPECT_STREQ(p.refusedToken, row.token);
      continue;
    }
    ASSERT_FALSE(p.refused()) << p.refusedToken;
    ASSERT_FALSE(p.passes.empty());
    const LaunchPass& pass = p.passes[0];
    EXPECT_STREQ(pass.tail.text, row.tail);
    const bool batch = row.program[0] != 'p';
    EXPECT_EQ(pass.reader, batch ? CommandReader::Interpreter : CommandReader::Program);
    // The interpreter looks the name up again from the working directory: it is given the
    // file found, by its full path.
    EXPECT_STREQ(pass.name(), batch ? pass.application : row.program);
  }
  // A batch file's own name is held to the same rule.
  standin::writeFile("C:\\WINDOWS\\SYSTEM\\50%.BAT", "");
  EXPECT_EQ(plan("50%.bat", "").refusal, Refusal::BatchText);
  EXPECT_EQ(refusalMessage(Refusal::BatchText), IDS_BATCH_TEXT);
}

// Another drive's directory is asked once for all the plans that share a record of them
// (the checker's whole run), and afresh by a plan of its own (each launch).
TEST_F(Plan, AnotherDrivesDirectoryIsAskedOnceForPlansThatShareIt) {
  standin::makeDirectory("D:\\DATA\\OLD");
  standin::writeFile("D:\\DATA\\OLD\\Y.TXT", "");
  ASSERT_EQ(changeDirectory("D:\\DATA"), 0);
  DriveDirectories drives;
  const LaunchPlan first = planLaunch(settings, kShowNormal, initial, "p1.exe", "d:y.txt", &drives);
  ASSERT_EQ(first.passes.size(), 1u);
  EXPECT_STREQ(first.passes[0].directory, "D:\\DATA");
  EXPECT_EQ(std::string(first.passes[0].argument.text), "D:Y.TXT");

  ASSERT_EQ(changeDirectory("D:\\DATA\\OLD"), 0);
  const LaunchPlan again = planLaunch(settings, kShowNormal, initial, "p1.exe", "d:y.txt", &drives);
  EXPECT_STREQ(again.passes[0].directory, "D:\\DATA") << "D: was asked again";
  EXPECT_STREQ(drives.of(4), "D:\\DATA");
  EXPECT_STREQ(drives.of(0), "");
  EXPECT_STREQ(drives.of(27), "");
  const LaunchPlan own = plan("p1.exe", "d:y.txt");
  EXPECT_STREQ(own.passes[0].directory, "D:\\DATA\\OLD") << "a plan of its own asks";
  changeDirectory("D:\\");
}

TEST_F(Plan, ARefusalNamesItsReasonAndTheToken) {
  standin::setEnvironment("LONG", std::string(260, 'a'));
  const std::string longToken = "%LONG%";
  struct Row {
    const char* name;
    std::string rest;
    Refusal refusal;
    std::string token;
  };
  const Row rows[] = {
      {"argument too long", longToken, Refusal::TooLong, longToken},
      {"quote not closed", "x \"y z", Refusal::BadQuotes, "\"y z"},
      {"a bad quote wins over a length", longToken + " \"y", Refusal::BadQuotes, "\"y"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LaunchPlan p = plan("p1.exe", row.rest.c_str());
    EXPECT_EQ(p.refusal, row.refusal);
    EXPECT_EQ(std::string(p.refusedToken), row.token);
  }
  EXPECT_EQ(refusalMessage(Refusal::TooLong), IDS_TOO_LONG);
  EXPECT_EQ(refusalMessage(Refusal::BadQuotes), IDS_BAD_QUOTES);
  EXPECT_EQ(refusalMessage(Refusal::None), 0);
}

}  // namespace
}  // namespace zarvo
