// Timing for the benchmarks that time themselves: a monotonic clock and the median of
// batches of calls.
#pragma once
#include <algorithm>
#include <chrono>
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

// Median ns per call over `batches` batches of calls, each batch lasting about 20 ms.
template <typename F>
double median(F work, int batches = 15) {
  auto call = [&] { callOnce(work); };
  int batch = 1;
  for (;;) {
    const double start = nowNs();
    for (int i = 0; i < batch; ++i) call();
    if (nowNs() - start > 20e6 || batch > (1 << 20)) break;
    batch *= 2;
  }
  std::vector<double> samples;
  for (int r = 0; r < batches; ++r) {
    const double start = nowNs();
    for (int i = 0; i < batch; ++i) call();
    samples.push_back((nowNs() - start) / batch);
  }
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

}  // namespace zarvo::bench
