#include "platform/fold.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace zarvo {

// The system's own tables: the compatibility decomposition (full-width and other
// compatibility forms to their plain letters, accented letters to a letter and its marks),
// the marks dropped, then lower case as the invariant locale maps it. This is what the
// linguistic comparison of FindNLSStringEx ignores with LINGUISTIC_IGNORECASE,
// LINGUISTIC_IGNOREDIACRITIC and NORM_IGNOREWIDTH, done once per text instead of once per
// comparison.
int foldForFind(const char* text, int length, char* out, int capacity) {
  if (length <= 0) {
    if (capacity > 0) out[0] = '\0';
    return 0;
  }
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, length, nullptr, 0);
  if (units <= 0) {  // not UTF-8: kept as it is
    if (length < capacity) {
      std::memcpy(out, text, static_cast<size_t>(length));
      out[length] = '\0';
    }
    return length;
  }
  std::vector<wchar_t> wide(static_cast<size_t>(units));
  MultiByteToWideChar(CP_UTF8, 0, text, length, wide.data(), units);
  int decomposedUnits = FoldStringW(MAP_COMPOSITE | MAP_FOLDCZONE, wide.data(), units, nullptr, 0);
  std::vector<wchar_t> decomposed;
  if (decomposedUnits > 0) {
    decomposed.resize(static_cast<size_t>(decomposedUnits));
    decomposedUnits = FoldStringW(MAP_COMPOSITE | MAP_FOLDCZONE, wide.data(), units, decomposed.data(),
                                  decomposedUnits);
  }
  if (decomposedUnits <= 0) {
    decomposed = wide;
    decomposedUnits = units;
  }
  std::vector<WORD> types(static_cast<size_t>(decomposedUnits));
  if (!GetStringTypeW(CT_CTYPE3, decomposed.data(), decomposedUnits, types.data()))
    types.assign(types.size(), 0);
  std::vector<wchar_t> bare;
  bare.reserve(static_cast<size_t>(decomposedUnits));
  for (int i = 0; i < decomposedUnits; ++i)
    if ((types[static_cast<size_t>(i)] & C3_NONSPACING) == 0) bare.push_back(decomposed[static_cast<size_t>(i)]);
  if (!bare.empty()) {
    std::vector<wchar_t> lower(bare.size() * 2);
    const int lowerUnits = LCMapStringW(LOCALE_INVARIANT, LCMAP_LOWERCASE, bare.data(),
                                        static_cast<int>(bare.size()), lower.data(),
                                        static_cast<int>(lower.size()));
    if (lowerUnits > 0) bare.assign(lower.begin(), lower.begin() + lowerUnits);
  }
  if (bare.empty()) {
    if (capacity > 0) out[0] = '\0';
    return 0;
  }
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, bare.data(), static_cast<int>(bare.size()), nullptr, 0,
                                        nullptr, nullptr);
  if (bytes < capacity) {
    WideCharToMultiByte(CP_UTF8, 0, bare.data(), static_cast<int>(bare.size()), out, capacity, nullptr, nullptr);
    out[bytes] = '\0';
  }
  return bytes;
}

}  // namespace zarvo
