// Checking a menu file: it is read and indexed once, then each pass takes the indexed file:
// bytes and line ends, the walk of blocks and items, the submenu graph, and where lines
// stand.
#include "check/checker.h"

#include <algorithm>

#include "check/bytes.h"
#include "check/graph.h"
#include "check/headers.h"
#include "check/indexed_file.h"
#include "check/walk.h"
#include "platform/files.h"

namespace zarvo::check {

int Report::count(Severity severity) const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [&](const Finding& f) { return f.severity == severity; }));
}

Outcome checkMenuFile(const MenuFile& menu, const Settings& settings,
                      const InitialDirectory& initial, Report& report) {
  report = Report{};
  FileRecord record = menu.record;
  const int file = openFile(record.path, record, kOfReopen | kOfRead);
  if (file == kFileError) return Outcome::CannotOpen;
  IndexedFile indexed;
  const Outcome outcome = readIndexedFile(file, indexed);
  closeFile(file);
  if (outcome != Outcome::Checked) return outcome;

  report.lines = indexed.lineCount();
  checkBytes(indexed, report);
  Walk walk;
  walkBlocks(indexed, settings, initial, report, walk);
  checkGraph(walk, report);
  checkRegions(indexed, walk, report);
  // In line order, those of a line in the order told; most reports are so already.
  const auto byLine = [](const Finding& a, const Finding& b) { return a.line < b.line; };
  if (!std::is_sorted(report.findings.begin(), report.findings.end(), byLine))
    std::stable_sort(report.findings.begin(), report.findings.end(), byLine);
  return Outcome::Checked;
}

}  // namespace zarvo::check
