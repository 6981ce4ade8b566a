// Timing for the benchmarks that time themselves: a monotonic clock and the median of
// batches of calls.
#pragma once
#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace zarvo::bench {

inline double nowNs() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// One call of `work`, kept out of line and followed by a barrier (GCC's empty asm with a
// memory clobber), so the compiler can neither fold the calls of a batch into one nor move
// them past the clock.
template <typename F>
[[gnu::noinline]] void callOnce(F& work) {
  work();
  asm volatile("" ::: "memory");
}

// Calls of `call` in a batch lasting about 20 ms.
template <typename F>
int batchSize(F& call) {
  int batch = 1;
  for (;;) {
    const double start = nowNs();
    for (int i = 0; i < batch; ++i) call();
    if (nowNs() - start > 20e6 || batch > (1 << 20)) return batch;
    batch *= 2;
  }
}

// The median of `samples`.
inline double middleOf(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Median ns per call over `batches` batches of calls, each batch lasting about 20 ms.
template <typename F>
double median(F work, int batches = 15) {
  auto call = [&] { callOnce(work); };
  const int batch = batchSize(call);
  std::vector<double> samples;
  for (int r = 0; r < batches; ++r) {
    const double start = nowNs();
    for (int i = 0; i < batch; ++i) call();
    samples.push_back((nowNs() - start) / batch);
  }
  return middleOf(std::move(samples));
}

// Median ns per call of each of `works`, their batches taken in turn, so that a machine
// that slows down or speeds up meanwhile weighs on each alike: the ratios of the results
// are what a run compares.
inline std::vector<double> alternatedMedians(const std::vector<std::function<void()>>& works, int batches = 15) {
  std::vector<std::function<void()>> calls;
  std::vector<int> sizes;
  for (const std::function<void()>& work : works) {
    calls.push_back([&work] { callOnce(work); });
    sizes.push_back(batchSize(calls.back()));
  }
  std::vector<std::vector<double>> samples(works.size());
  for (int r = 0; r < batches; ++r)
    for (size_t w = 0; w < works.size(); ++w) {
      const double start = nowNs();
      for (int i = 0; i < sizes[w]; ++i) calls[w]();
      samples[w].push_back((nowNs() - start) / sizes[w]);
    }
  std::vector<double> medians;
  for (std::vector<double>& taken : samples) medians.push_back(middleOf(std::move(taken)));
  return medians;
}

}  // namespace zarvo::bench
