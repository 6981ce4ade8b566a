// Menu files that are damaged, odd or hostile, each with what loading a block and looking
// up an item must do, and what the checker must find in it. One table for both tiers: the
// stand-in and the real system run the same rows through checkBadMenuFile().
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "check/checker.h"
#include "fixture.h"
#include "launch/sequence.h"
#include "menufile/reader.h"
#include "platform/listbox.h"
#include "text/text.h"

namespace zarvo::badfiles {

// A finding the checker must give: its line, whether it is a problem, what it is about.
struct Finding {
  long line;
  check::Severity severity;
  check::Kind kind;
  bool operator==(const Finding&) const = default;
};
constexpr check::Severity kProblem = check::Severity::Problem;
constexpr check::Severity kNote = check::Severity::Note;

struct BadMenuFile {
  const char* name;
  std::string bytes;
  bool isDirectory;  // the recorded path names a directory, not a file
  std::string block;
  // loadBlock: its result, the whole list afterwards, and the message ("" for none).
  // "{path}" in a message stands for the recorded path.
  int loaded;
  std::vector<std::string> items;
  std::string loadMessage;
  // findEntry of `item` under `block` ("" for no lookup).
  std::string item;
  int found;
  std::string program, rest;
  std::string findMessage;
  // The checker's findings, in line order, less those about programs the system cannot
  // find: no program these files name exists anywhere. A directory cannot be checked.
  std::vector<Finding> findings;
  // Random bytes hold CR and LF alone and are seldom UTF-8: before this line the checker
  // also finds such line ends, and lines read in the legacy code page, one finding each,
  // which are not listed above.
  long lineEndsBefore = 0;
};

inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

inline std::string notFound(const std::string& what) {
  // The reporter's result holds 255 characters: a longer text is cut there.
  return ("Could not find information on " + what + " in configuration file.").substr(0, 255);
}

// The same bytes on every run: a simple generator with a fixed seed.
inline std::string garbage(size_t size, uint32_t seed, bool withNul) {
  std::string out;
  while (out.size() < size) {
    seed = seed * 1103515245u + 12345u;
    char c = static_cast<char>(seed >> 23);
    if (c == '\0' && !withNul) c = '\x7f';
    out += c;
  }
  return out;
}

// The list holds at most 32768 items: the last item index is a 16-bit quantity.
constexpr int kMaxListed = 32768;

inline std::vector<BadMenuFile> badMenuFiles() {
  const std::string top = "[Zarvo]";
  const std::string over(254, 'x');
  const std::string text200(200, 'T');
  const std::string block200 = "[" + std::string(200, 'M') + "]";
  const std::string absent200 = "[" + std::string(200, 'N') + "]";

  std::string many = top + "\r\n";
  std::vector<std::string> listed;
  for (int i = 0; i < 100000; ++i) {
    many += "Item " + std::to_string(i) + "=p" + std::to_string(i) + ".exe\r\n";
    if (i < kMaxListed) listed.push_back("Item " + std::to_string(i));
  }
  // Garbage cut into CR LF lines of up to 60 bytes, with no NUL, before a sound block.
  std::string garbageLines;
  const std::string noise = garbage(6000, 7, false);
  for (size_t i = 0; i < noise.size(); i += 60) garbageLines += noise.substr(i, 60) + "\r\n";
  const long afterGarbage = 1 + static_cast<long>(std::count(garbageLines.begin(), garbageLines.end(), '\n'));

  using check::Kind;
  return {
      {"line over 253 characters first", over + "\r\n" + crlf({top, "A=a.exe"}), false, top,
       0, {}, notFound(top), "A", 0, "", "", notFound(top),
       {{1, kProblem, Kind::LongLine}, {1, kProblem, Kind::NoTopBlock}}},
      {"line over 253 characters in the middle",
       crlf({top, "A=a.exe"}) + "B=" + over + "\r\n" + crlf({"C=c.exe"}), false, top,
       1, {"A"}, "", "C", 0, "", "", notFound("C"), {{3, kProblem, Kind::LongLine}}},
      {"line over 253 characters last", crlf({top, "A=a.exe", "B=b.exe arg"}) + "C=" + over + "\r\n",
       false, top, 1, {"A", "B"}, "", "B", 1, "b.exe", "arg", "",
       {{3, kNote, Kind::MissingArgument}, {4, kProblem, Kind::LongLine}}},
      {"NUL inside a line", crlf({top, "A=a.exe"}) + std::string("B=b\0.exe\r\n", 10) + crlf({"C=c.exe"}),
       false, top, 1, {"A"}, "", "C", 0, "", "", notFound("C"), {{3, kProblem, Kind::NulByte}}},
      {"LF only", "[Zarvo]\nA=a.exe\n", false, top, 0, {}, notFound(top), "A", 0, "", "", notFound(top),
       {{1, kProblem, Kind::LoneLineFeed}, {1, kProblem, Kind::NoTopBlock}}},
      {"CR only", "[Zarvo]\rA=a.exe\r", false, top, 0, {}, notFound(top), "A", 0, "", "", notFound(top),
       {{1, kProblem, Kind::LoneReturn}, {1, kProblem, Kind::NoTopBlock}}},
      {"no final CR LF", crlf({top, "A=a.exe"}) + "B=b.exe", false, top,
       1, {"A"}, "", "B", 0, "", "", notFound("B"), {{3, kProblem, Kind::NoFinalLineEnd}}},
      {"UTF-8 byte-order mark before the header", "\xEF\xBB\xBF" + crlf({top, "A=a.exe"}), false, top,
       1, {"A"}, "", "A", 1, "a.exe", "", "", {}},
      {"UTF-16 LE with its mark", std::string("\xFF\xFE[\0Z\0a\0r\0v\0o\0]\0\r\0\n\0\xFC\0=\0a\0\r\0\n\0", 30), false,
       top, 1, {"\xC3\xBC"}, "", "\xC3\xBC", 1, "a", "", "", {}},
      {"an item line in the legacy code page", crlf({top, "J\xFCrgen=a.exe"}), false, top,
       1, {"J\xC3\xBCrgen"}, "", "J\xC3\xBCrgen", 1, "a.exe", "", "", {{2, kNote, Kind::LegacyText}}},
      {"10,000-character token",
       crlf({top, "A=a.exe"}) + "Long=" + std::string(10000, 'p') + ".exe\r\n" + crlf({"C=c.exe"}),
       false, top, 1, {"A"}, "", "Long", 0, "", "", notFound("Long"), {{3, kProblem, Kind::LongLine}}},
      {"100,000 lines", many, false, top, 1, listed, "", "Item 99999", 1, "p99999.exe", "", "",
       {{1 + kMaxListed + 1, kProblem, Kind::TooManyItems}}},
      {"binary garbage", garbage(4096, 1, true) + "\r\n" + crlf({top, "A=a.exe"}), false, top,
       0, {}, notFound(top), "A", 0, "", "", notFound(top),
       {{1, kProblem, Kind::LongLine}, {1, kProblem, Kind::NoTopBlock}}},
      {"garbage lines before the block", garbageLines + crlf({top, "A=a.exe x"}), false, top,
       1, {"A"}, "", "A", 1, "a.exe", "x", "",
       {{1, kNote, Kind::OutsideBlock}, {afterGarbage + 1, kNote, Kind::MissingArgument}}, afterGarbage},
      {"item text of 200 characters", crlf({top, text200 + "=t.exe arg", "B=b.exe"}), false, top,
       1, {text200, "B"}, "", text200, 1, "t.exe", "arg", "", {{2, kProblem, Kind::LongItemText}}},
      {"block name of 200 characters", crlf({top, "A=...", "", block200, "X=x.exe"}), false, block200,
       1, {"X"}, "", "X", 1, "x.exe", "", "",
       {{2, kProblem, Kind::MissingBlock}, {4, kNote, Kind::UnusedBlock}}},
      {"block name of 200 characters not in the file", crlf({top, "A=a.exe"}), false, absent200,
       0, {}, notFound(absent200), "A", 0, "", "", notFound(absent200), {}},
      {"empty file", "", false, top, 0, {}, notFound(top), "A", 0, "", "", notFound(top),
       {{1, kProblem, Kind::NoTopBlock}}},
      {"a file that is a directory", "", true, top, 0, {}, "Cannot open configuration file {path}",
       "A", 0, "", "", "Cannot open configuration file {path}", {}},
  };
}

inline std::string withPath(std::string text, const std::string& path) {
  size_t at = text.find("{path}");
  if (at != std::string::npos) text.replace(at, 6, path);
  return text;
}

inline std::string describe(const std::vector<Finding>& findings) {
  std::string out;
  for (const Finding& f : findings)
    out += "  line " + std::to_string(f.line) + (f.severity == kProblem ? " problem" : " note") +
           " kind " + std::to_string(static_cast<int>(f.kind)) + "\n";
  return out;
}

// What the checker finds in the row's file, as the column has it.
inline void checkFindings(const BadMenuFile& row, const MenuFile& menu) {
  check::Report report;
  const check::Outcome outcome =
      check::checkMenuFile(menu, Settings{}, saveInitialDirectory(), report);
  if (row.isDirectory) {
    EXPECT_EQ(outcome, check::Outcome::CannotOpen) << "a directory is no file to check";
    return;
  }
  ASSERT_EQ(outcome, check::Outcome::Checked);
  std::vector<Finding> found;
  int lineEnds = 0;
  for (const check::Finding& f : report.findings) {
    const bool lineEnd = f.kind == check::Kind::LoneLineFeed || f.kind == check::Kind::LoneReturn ||
                         f.kind == check::Kind::LegacyText;
    if (lineEnd && f.line < row.lineEndsBefore)
      ++lineEnds;
    else if (f.kind != check::Kind::ProgramNotFound)
      found.push_back({f.line, f.severity, f.kind});
  }
  if (row.lineEndsBefore > 0) {
    EXPECT_GT(lineEnds, 0) << "the random bytes' line ends";
  }
  EXPECT_TRUE(found == row.findings) << "expected:\n" << describe(row.findings) << "found:\n"
                                     << describe(found);
}

inline std::vector<std::string> listItems(ListHandle list) {
  std::vector<std::string> out;
  const int count = listCount(list);
  for (int i = 0; i < count; ++i) {
    char buffer[300];
    listText(list, i, buffer, sizeof buffer);
    out.emplace_back(buffer);
  }
  return out;
}

// Writes the row's file into `directory`, records it as the menu file, then loads and
// looks up as the row says, checking every outcome; and, with `withFindings`, the
// checker's findings.
inline void checkBadMenuFile(const BadMenuFile& row, const std::string& directory,
                             bool withFindings = true) {
  SCOPED_TRACE(row.name);
  const std::string path = directory + (row.isDirectory ? "\\menu-dir" : "\\menu.ini");
  if (row.isDirectory)
    fixture::makeDirectory(path);
  else
    fixture::writeFile(path, row.bytes);
  MenuFile menu;
  copyBounded(menu.record.path, path.c_str());

  ListHandle list = fixture::newList();
  listAppend(list, "kept");
  const int boxesBefore = fixture::boxesShown();
  const std::optional<int16_t> last = loadBlock(nullptr, list, menu, row.block.c_str());
  EXPECT_EQ(last.has_value(), row.loaded == 1);
  const std::vector<std::string> items = listItems(list);
  if (row.loaded == 1) {
    EXPECT_EQ(items.size(), row.items.size());
    EXPECT_TRUE(items == row.items) << "the listed items differ";
    EXPECT_EQ(last.value_or(-2), static_cast<int16_t>(row.items.size() - 1));
    EXPECT_EQ(listSelection(list), row.items.empty() ? -1 : 0);
    EXPECT_EQ(fixture::boxesShown(), boxesBefore) << "a message on success";
  } else {
    EXPECT_EQ(items, std::vector<std::string>{"kept"}) << "the list changed on failure";
    EXPECT_EQ(fixture::boxesShown(), boxesBefore + 1);
    fixture::Box box = fixture::lastBox();
    EXPECT_EQ(box.caption, "Zarvo");
    EXPECT_EQ(box.text, withPath(row.loadMessage, path));
  }
  fixture::destroyList(list);
  if (withFindings) checkFindings(row, menu);

  if (row.item.empty()) return;
  char program[kProgramSize];
  char rest[kRestSize];
  std::memset(program, 0xcc, sizeof program);
  std::memset(rest, 0xcc, sizeof rest);
  const int findBoxesBefore = fixture::boxesShown();
  EXPECT_EQ(findEntry(nullptr, menu, row.block.c_str(), row.item.c_str(), program, rest),
            row.found == 1);
  if (row.found == 1) {
    EXPECT_STREQ(program, row.program.c_str());
    EXPECT_STREQ(rest, row.rest.c_str());
    EXPECT_EQ(fixture::boxesShown(), findBoxesBefore);
  } else {
    EXPECT_EQ(fixture::boxesShown(), findBoxesBefore + 1);
    EXPECT_EQ(fixture::lastBox().text, withPath(row.findMessage, path));
  }
}

}  // namespace zarvo::badfiles
