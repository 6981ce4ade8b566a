// The menu file checker over arbitrary bytes. Whatever the file holds it gives a report
// whose findings lie within the file, in line order; it starts nothing, shows nothing,
// leaves no file open and every drive where it was. What it lists is what the program
// does: every block it lists loads with exactly the items it lists, every item it says is
// looked up is found with the value it names, and launching an item starts what it says,
// program for program, and what it says will not start is told; a submenu is too deep
// exactly where some path of submenus brings its block to the last level. And a file it
// finds no problem in works: all of the above with no message at all.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "check/checker.h"
#include "drive_map.h"
#include "launch/sequence.h"
#include "menufile/limits.h"
#include "menufile/reader.h"
#include "platform/listbox.h"
#include "standin/standin.h"
#include "text/text.h"

namespace {

using namespace zarvo;

const char* const kPath = "C:\\ZARVO.INI";

void expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check fuzz: %s\n", what);
    std::abort();
  }
}

check::Report checkOnce(const MenuFile& menu, const Settings& settings, const InitialDirectory& initial,
                        const fuzz::Place& place) {
  check::Report report;
  expect(check::checkMenuFile(menu, settings, initial, report) == check::Outcome::Checked,
        "a file that exists was not checked");
  expect(standin::launches().empty(), "the checker started a program");
  expect(standin::shownBoxes().empty(), "the checker showed a message box");
  expect(standin::openHandles() == 0, "the checker left a file open");
  expect(fuzz::currentPlace() == place, "the checker left a drive or directory changed");
  long previous = 1;
  for (const check::Finding& finding : report.findings) {
    expect(finding.line >= previous, "findings out of line order");
    expect(finding.line <= std::max(1L, report.lines), "a finding past the end of the file");
    expect(!finding.text.empty(), "a finding that says nothing");
    previous = finding.line;
  }
  return report;
}

// What the checker's drive map adds to the launchers' one: names that look like programs
// and are not (a document named .EXE, folders named .EXE and .COM), a program and a batch
// file under names that do not say so.
void addCheckerFiles() {
  static bool added = false;
  if (added) return;
  added = true;
  standin::writeFile("C:\\WINDOWS\\README.EXE", "read me\r\n");
  standin::makeDirectory("C:\\APPS.EXE");
  standin::makeDirectory("D:\\DATA\\OLD.COM");
  standin::makeDirectory("C:\\WINDOWS\\TOOLS");
  standin::writeFile("C:\\WINDOWS\\PROG.TXT", "MZ");
  standin::writeFile("C:\\WINDOWS\\RUN.CMD", "@echo off\r\n");
  standin::writeFile("C:\\WINDOWS\\NOTES.EXE", "MZ");
}

// The blocks that can be shown on each level, found level by level from the top block
// along the submenus the checker says open: each as an index into report.blocks.
std::vector<std::set<size_t>> levelsOf(const check::Report& report) {
  std::map<std::string, size_t> index;
  for (size_t i = 0; i < report.blocks.size(); ++i) index[report.blocks[i].name] = i;
  std::vector<std::set<size_t>> levels(kLevels);
  if (report.blocks.empty()) return levels;
  levels[0].insert(0);
  for (int level = 1; level < kLevels; ++level)
    for (size_t from : levels[level - 1])
      for (const check::Item& item : report.blocks[from].items)
        if (!item.opens.empty()) {
          expect(index.count(item.opens) != 0, "a submenu opens a block it does not list");
          levels[level].insert(index[item.opens]);
        }
  return levels;
}

// A submenu is too deep at the lines of the submenu items (not repeats of an earlier item
// of the same block) of every block some path brings to the last level.
void expectDepth(const check::Report& report) {
  const std::vector<std::set<size_t>> levels = levelsOf(report);
  std::set<long> deep;
  for (size_t block : levels[kLevels - 1]) {
    const std::vector<check::Item>& items = report.blocks[block].items;
    for (size_t i = 0; i < items.size(); ++i) {
      bool repeat = false;
      for (size_t j = 0; j < i; ++j) repeat = repeat || items[j].text == items[i].text;
      if (!repeat && items[i].lookedUp && items[i].program == kSubmenuMarker) deep.insert(items[i].line);
    }
  }
  std::set<long> told;
  for (const check::Finding& finding : report.findings)
    if (finding.kind == check::Kind::TooDeep) told.insert(finding.line);
  expect(told == deep, "a submenu too deep along some path is not told, or one that is not is");
}

// A program name the search would look for in the program's folder.
bool bareName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:\"") == std::string::npos && name[0] != '.';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  Settings settings;
  settings.configuredMode = static_cast<int16_t>(1 + flags % 3);
  settings.minimizeSecondary = static_cast<int16_t>((flags >> 2) & 1);
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  fuzz::standInDrives();
  const fuzz::RecordsCleared cleared;
  addCheckerFiles();
  standin::writeFile(kPath, bytes);
  MenuFile menu;
  copyBounded(menu.record.path, kPath);
  const fuzz::Place place = fuzz::currentPlace();
  const InitialDirectory initial = saveInitialDirectory();

  check::Report report = checkOnce(menu, settings, initial, place);
  const int problems = report.count(check::Severity::Problem);
  expect(problems + report.count(check::Severity::Note) == static_cast<int>(report.findings.size()),
        "a finding neither a problem nor a note");

  // With the flags' fourth bit, programs it could not find are made in the program's folder
  // and the file checked again, so that files whose only fault was a missing program can
  // come out clean; without it, the report of programs not found is the one held to what
  // the launcher does.
  std::vector<std::string> made;
  if ((flags & 8) != 0)
    for (const check::Block& block : report.blocks)
      for (const check::Item& item : block.items)
        for (const check::Start& start : item.starts) {
          std::string name = start.program;
          if (start.found || !bareName(name)) continue;
          if (name.find('.') == std::string::npos) name += ".exe";
          const std::string path = standin::programFolder() + "\\" + name;
          if (standin::exists(path)) continue;
          standin::writeFile(path, "MZ");
          made.push_back(path);
        }
  if (!made.empty()) report = checkOnce(menu, settings, initial, place);
  const bool clean = report.count(check::Severity::Problem) == 0;
  if (clean) expect(!report.blocks.empty(), "no problem, yet no top block");
  expectDepth(report);

  // One list for every input: the stand-in keeps each list it makes.
  static const ListHandle list = standin::newList();
  // A lookup depends on the block and the item text alone, and a run on the value alone (the
  // machine is put back after each): each is done once, and every item that has it is held
  // to what it gave.
  struct Found {
    bool found;
    std::string program, rest;
  };
  struct Ran {
    std::vector<standin::Launch> launched;
    size_t boxes;
  };
  std::map<std::string, Found> lookups;
  std::map<std::string, Ran> runs;
  for (const check::Block& block : report.blocks) {
    const std::optional<int16_t> last = loadBlock(nullptr, list, menu, block.name.c_str());
    expect(last.has_value(), "a block it lists does not load");
    const std::vector<std::string>& items = standin::list(list).items;
    expect(items.size() == block.items.size(), "a block loads other items than it lists");
    for (size_t i = 0; i < items.size(); ++i)
      expect(items[i] == block.items[i].text, "a block loads other items than it lists");

    for (const check::Item& item : block.items) {
      if (clean) expect(item.lookedUp, "no problem, yet an item cannot be opened");
      if (!item.lookedUp) continue;
      const std::string itemKey = block.name + '\0' + item.text;
      auto lookup = lookups.find(itemKey);
      if (lookup == lookups.end()) {
        char program[kProgramSize];
        char rest[kRestSize];
        const bool found = findEntry(nullptr, menu, block.name.c_str(), item.text.c_str(), program, rest);
        lookup = lookups.emplace(itemKey, Found{found, program, rest}).first;
      }
      expect(lookup->second.found, "an item it looks up is not found");
      expect(item.program == lookup->second.program && item.rest == lookup->second.rest,
             "an item is found with another value");
      if (item.program == kSubmenuMarker) continue;

      const std::string valueKey = item.program + '\0' + item.rest;
      auto run = runs.find(valueKey);
      if (run == runs.end()) {
        standin::launches().clear();
        standin::shownBoxes().clear();
        launchItem(standin::newWindow(), settings, settings.configuredMode, initial, item.text.c_str(),
                   item.program.c_str(), item.rest.c_str());
        run = runs.emplace(valueKey, Ran{std::move(standin::launches()), standin::shownBoxes().size()}).first;
        standin::launches().clear();
        fuzz::restorePlace(place);  // a run leaves other drives where its arguments took them
      }
      const auto& launched = run->second.launched;
      // What it says starts is what starts; what it says does not is told, in one message,
      // as a refusal is.
      std::vector<check::Start> starting;
      for (const check::Start& start : item.starts)
        if (start.found) starting.push_back(start);
      if (item.refused) expect(item.starts.empty() && launched.empty(), "a refused item starts something");
      expect(run->second.boxes == (item.refused || starting.size() != item.starts.size() ? 1u : 0u),
             "what it says will not start is not what Zarvo tells");
      expect(launched.size() == starting.size(), "launching starts other programs than it says");
      for (size_t i = 0; i < launched.size(); ++i) {
        const check::Start& start = starting[i];
        expect(launched[i].verb == (start.opens.empty() ? "" : "open"), "what opens is started, or the other way");
        if (start.opens.empty())
          expect(launched[i].program == start.program, "a program is started under another name");
        expect(launched[i].application == start.foundPath, "a program is started from another file");
        expect(launched[i].tail == start.commandLine,
              "a program is started with another command line");
        expect(launched[i].directory == start.directory, "a program is started in another directory");
        expect(launched[i].showCommand == start.showCommand, "a program is started with another show command");
      }
    }
  }
  if (clean)
    for (const auto& run : runs) expect(run.second.boxes == 0, "no problem, yet Zarvo said something");

  for (const std::string& path : made) standin::removePath(path);
  standin::list(list).items.clear();
  return 0;
}
