// Block loading and entry lookup against one sequential read of the same menu file, on the
// host build's in-memory stand-in. Sizes are lines; the per-line counters and the fitted
// complexity show whether the cost grows linearly.
#include <benchmark/benchmark.h>

#include <string>

#include "menu_text.h"
#include "menufile/reader.h"
#include "platform/files.h"
#include "standin/standin.h"
#include "text/text.h"

namespace {

using namespace zarvo;

constexpr const char* kPath = "C:\\BENCH\\ZARVO.INI";

// A fresh stand-in machine holding a menu file of `lines` lines, and its record.
MenuFile prepare(int lines, bool utf8 = false) {
  standin::reset();
  standin::writeFile(kPath, bench::menuText(lines, utf8));
  MenuFile menu;
  copyBounded(menu.record.path, kPath);
  return menu;
}

void perLine(benchmark::State& state) {
  state.SetComplexityN(state.range(0));
  state.counters["per_line"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor: open, read the whole file front to back in 4 KiB chunks, close.
void BM_SequentialRead(benchmark::State& state) {
  int lines = static_cast<int>(state.range(0));
  MenuFile menu = prepare(lines);
  char buffer[4096];
  long total = 0;
  for (auto _ : state) {
    FileRecord& record = menu.record;
    int file = openFile(record.path, record, kOfReopen | kOfRead);
    int got;
    total = 0;
    while ((got = readFile(file, buffer, sizeof buffer)) > 0) total += got;
    closeFile(file);
    benchmark::DoNotOptimize(total);
  }
  if (total != static_cast<long>(standin::fileBytes(kPath).size())) state.SkipWithError("short read");
  perLine(state);
}

void loadLastBlock(benchmark::State& state, bool utf8) {
  int lines = static_cast<int>(state.range(0));
  MenuFile menu = prepare(lines, utf8);
  ListHandle list = standin::newList();
  std::string block = bench::lastBlock(lines, utf8);
  bool ok = true;
  for (auto _ : state) ok &= loadBlock(nullptr, list, menu, block.c_str()).has_value();
  if (!ok || standin::list(list).items.size() != bench::kItemsPerBlock ||
      standin::list(list).items.back() != bench::lastItem(lines, utf8))
    state.SkipWithError("loadBlock did not list the last block");
  perLine(state);
}

void BM_LoadBlock(benchmark::State& state) { loadLastBlock(state, false); }
// Every line but the blank ones holds non-ASCII UTF-8.
void BM_LoadBlockUtf8(benchmark::State& state) { loadLastBlock(state, true); }

void findLastEntry(benchmark::State& state, bool utf8) {
  int lines = static_cast<int>(state.range(0));
  MenuFile menu = prepare(lines, utf8);
  std::string block = bench::lastBlock(lines, utf8);
  std::string item = bench::lastItem(lines, utf8);
  char program[kProgramSize];
  char rest[kRestSize];
  bool ok = true;
  for (auto _ : state) ok &= findEntry(nullptr, menu, block.c_str(), item.c_str(), program, rest);
  if (!ok || std::string(program) != "prog17.exe" || std::string(rest) != "c:\\data\\file17.txt")
    state.SkipWithError("findEntry did not find the last item");
  perLine(state);
}

void BM_FindEntry(benchmark::State& state) { findLastEntry(state, false); }
void BM_FindEntryUtf8(benchmark::State& state) { findLastEntry(state, true); }

#define SIZES ->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)

BENCHMARK(BM_SequentialRead) SIZES;
BENCHMARK(BM_LoadBlock) SIZES;
BENCHMARK(BM_FindEntry) SIZES;
BENCHMARK(BM_LoadBlockUtf8) SIZES;
BENCHMARK(BM_FindEntryUtf8) SIZES;

}  // namespace

BENCHMARK_MAIN();
