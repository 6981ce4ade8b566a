// The text builder over arbitrary patterns and argument lists: it must never read past
// the pattern or write past the output, must always terminate the output, and a result
// cut to a small buffer must be the start of the same result built into a large one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "text/format.h"

namespace {

constexpr size_t kMaxArgs = 8;
constexpr size_t kLargeSize = 1 << 16;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "format fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using zarvo::FormatArg;
  FuzzedDataProvider in(data, size);

  const size_t outSize = in.ConsumeIntegralInRange<size_t>(1, 300);
  const size_t argCount = in.ConsumeIntegralInRange<size_t>(0, kMaxArgs);
  std::string strings[kMaxArgs];
  int16_t counts[kMaxArgs] = {};
  FormatArg args[kMaxArgs + 1];
  for (size_t i = 0; i < argCount; ++i) {
    switch (in.ConsumeIntegralInRange<int>(0, 6)) {
      case 0: args[i] = FormatArg(in.ConsumeIntegral<int16_t>()); break;
      case 1: args[i] = FormatArg(in.ConsumeIntegral<uint16_t>()); break;
      case 2: args[i] = FormatArg(in.ConsumeIntegral<int32_t>()); break;
      case 3: args[i] = FormatArg(in.ConsumeIntegral<uint32_t>()); break;
      case 4:
        strings[i] = in.ConsumeRandomLengthString(400);
        args[i] = FormatArg(strings[i].c_str());
        break;
      case 5: args[i] = FormatArg(nullptr); break;
      default: args[i] = FormatArg(&counts[i]); break;
    }
  }
  // The pattern on the heap at its exact size, so that a read past its NUL is caught.
  const std::string patternBytes = in.ConsumeRemainingBytesAsString();
  const size_t patternLength = std::strlen(patternBytes.c_str());
  std::unique_ptr<char[]> pattern(new char[patternLength + 1]);
  std::memcpy(pattern.get(), patternBytes.c_str(), patternLength + 1);

  // The output exactly `outSize` bytes long: an overrun is a heap overflow.
  std::unique_ptr<char[]> out(new char[outSize]);
  std::memset(out.get(), 0xcc, outSize);
  const int written = zarvo::formatArgs(out.get(), outSize, pattern.get(), args, argCount);
  check(written >= 0 && static_cast<size_t>(written) < outSize, "count outside the buffer");
  check(out[written] == '\0', "no NUL after the count");
  check(std::strlen(out.get()) == static_cast<size_t>(written), "NUL inside the result");

  int16_t largeCounts[kMaxArgs] = {};
  FormatArg largeArgs[kMaxArgs + 1];
  for (size_t i = 0; i < argCount; ++i)
    largeArgs[i] = args[i].kind() == FormatArg::Kind::Count ? FormatArg(&largeCounts[i]) : args[i];
  std::unique_ptr<char[]> large(new char[kLargeSize]);
  const int largeWritten = zarvo::formatArgs(large.get(), kLargeSize, pattern.get(), largeArgs, argCount);
  check(largeWritten >= written, "a larger buffer wrote less");
  check(std::memcmp(out.get(), large.get(), static_cast<size_t>(written)) == 0,
        "the cut result is not the start of the whole one");
  if (static_cast<size_t>(largeWritten) < outSize) check(largeWritten == written, "cut without need");
  return 0;
}
