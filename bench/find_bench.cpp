// The find on a menu file of 10,000 items in 500 blocks, every block reachable within the
// four levels: the first find (reading the file, walking it, folding and indexing every
// name, then the first results) against one sequential read of the file plus one fold of
// its names; and each further keystroke's results against a plain scan of the folded
// names for the same text. The same source runs on the host (the stand-in) and under Wine
// (a real file). Prints "<operation> <query or items> <median ns per call>".
#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include "standin/standin.h"
#endif

#include "find/fold.h"
#include "find/index.h"
#include "find/rank.h"
#include "platform/files.h"
#include "text/text.h"
#include "timing.h"

namespace {

using namespace zarvo;

constexpr int kBlocks = 500;
constexpr int kItemsPerBlock = 20;

#ifdef _WIN32
constexpr const char* kDirectory = "C:\\zarvo-find-bench";
constexpr const char* kPath = "C:\\zarvo-find-bench\\zarvo.ini";
#else
constexpr const char* kPath = "C:\\ZARVO.INI";
#endif

// Item names of a few words, some with accents or another script, so that matches and
// word starts are spread as in a real file.
std::string itemName(int block, int item) {
  static const char* const kWords[] = {"Media", "Player", "Notes", "Editor", "J\xC3\xBCrgens", "\xC3\x89t\xC3\xA9",
                                       "Calc", "Mail", "Paint", "Terminal", "\xE6\x97\xA5\xE6\x9C\xAC", "Backup",
                                       "Viewer", "Office", "Games"};
  constexpr int kWordCount = sizeof kWords / sizeof kWords[0];
  const int n = block * kItemsPerBlock + item;
  return std::string(kWords[n % kWordCount]) + " " + kWords[(n / kWordCount + item) % kWordCount] + " " +
         std::to_string(n);
}

// Block b's first items open the next blocks breadth first, so every block is shown within
// four levels; the rest are programs. The names of every item, in file order, in `names`.
std::string menuText(std::vector<std::string>& names) {
  std::vector<std::vector<int>> children(kBlocks);
  std::vector<int> level(kBlocks, 0);
  int next = 1;
  for (int b = 0; b < kBlocks && next < kBlocks; ++b) {
    if (level[b] == 3) continue;
    for (int i = 0; i < kItemsPerBlock / 2 && next < kBlocks; ++i, ++next) {
      children[b].push_back(next);
      level[next] = level[b] + 1;
    }
  }
  std::vector<std::string> blockNames(kBlocks);
  blockNames[0] = "Zarvo";
  std::string text;
  for (int b = 0; b < kBlocks; ++b) {
    text += "[" + blockNames[b] + "]\r\n";
    for (int i = 0; i < kItemsPerBlock; ++i) {
      const std::string name = itemName(b, i);
      names.push_back(name);
      if (i < static_cast<int>(children[b].size())) {
        blockNames[children[b][i]] = name;
        text += name + "=...\r\n";
      } else {
        text += name + "=prog" + std::to_string(i) + ".exe, c:\\data\\file" + std::to_string(i) + ".txt\r\n";
      }
    }
    text += "\r\n";
  }
  return text;
}

bool writeMenu(const std::string& text) {
#ifdef _WIN32
  CreateDirectoryA(kDirectory, nullptr);
  HANDLE file = CreateFileA(kPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                  written == text.size();
  CloseHandle(file);
  return ok;
#else
  standin::reset();
  standin::writeFile(kPath, text);
  return true;
#endif
}

void removeMenu() {
#ifdef _WIN32
  DeleteFileA(kPath);
  RemoveDirectoryA(kDirectory);
#endif
}

}  // namespace

int main() {
  std::vector<std::string> names;
  const std::string text = menuText(names);
  if (!writeMenu(text)) return 1;
  MenuFile menu;
  if (openFile(kPath, menu.record, kOfExist) < 0) return 1;
  int status = 0;

  // The floor of the first find: the file read once, front to back, and every name folded;
  // and the first find: a new index, read, walked, folded and indexed, then the first
  // results. Measured in turn, as their ratio is what counts.
  long total = 0;
  size_t foldedBytes = 0;
  size_t entries = 0, firstResults = 0;
  const std::vector<double> firstTimes = bench::alternatedMedians({
      [&] {
        char buffer[4096];
        const int file = openFile(nullptr, menu.record, kOfReopen | kOfRead);
        int got;
        total = 0;
        while ((got = readFile(file, buffer, sizeof buffer)) > 0) total += got;
        closeFile(file);
      },
      [&] {
        foldedBytes = 0;
        for (const std::string& name : names) foldedBytes += find::folded(name).size();
      },
      [&] {
        find::Index index;
        find::refreshIndex(menu, index);
        entries = index.entries.size();
        firstResults = find::results(index, "m").size();
      },
  });
  const double read = firstTimes[0], fold = firstTimes[1], first = firstTimes[2];
  if (total != static_cast<long>(text.size()) || entries != names.size() || firstResults == 0 || foldedBytes == 0) {
    std::printf("error first %ld %zu %zu\n", total, entries, firstResults);
    status = 1;
  }
  std::fflush(stdout);
  std::printf("read %zu %.0f\nfold %zu %.0f\nfirstFind %zu %.0f\n", names.size(), read, names.size(), fold,
              names.size(), first);

  // Each further keystroke: the results for a longer text, against a plain scan of the
  // folded names for it.
  find::Index index;
  find::refreshIndex(menu, index);
  for (const char* typed : {"m", "me", "med", "pl", "j\xC3\xBCr", "\xE6\x97\xA5", "mp", "zz"}) {
    const std::string query = find::folded(typed);
    size_t scanned = 0, found = 0;
    const std::vector<double> times = bench::alternatedMedians({
        [&] {
          scanned = 0;
          for (const find::Entry& entry : index.entries)
            if (index.foldedText(entry).find(query) != std::string::npos) ++scanned;
        },
        [&] { found = find::results(index, typed).size(); },
    });
    const double scan = times[0], keystroke = times[1];
    // Initials match where a plain scan does not; every scanned match is found.
    if (found < scanned) {
      std::printf("error keystroke %s %zu %zu\n", typed, found, scanned);
      status = 1;
    }
    std::printf("scan %s %.0f\nkeystroke %s %.0f\nresults %s %zu\n", typed, scan, typed, keystroke, typed, found);
    std::fflush(stdout);
  }
  removeMenu();
  return status;
}
