#include "engine/random_choice.h"

#include <algorithm>

#include "engine/fraction_power.h"
#include "engine/history_store.h"
#include "engine/line_offsets.h"
#include "platform/platform.h"

namespace velmora::vatix {

int32_t FallbackCallCount = 0;

namespace {

constexpr int32_t kReseedAfter = 3000;
constexpr double kBias = 1.15;

uint32_t fallbackState = 0;

// The classic 15-bit linear congruential generator.
uint32_t FallbackDraw() {
  fallbackState = fallbackState * 214013u + 2531011u;
  return (fallbackState >> 16) & 0x7FFF;
}

}  // namespace

int SeedRandom() {
  UtcTime now;
  Platform().getUtcTime(&now);
  const uint32_t clock = (uint32_t(now.hour) << 16 | now.minute) * 1997u;
  const uint32_t fraction = (uint32_t(now.second) << 16 | now.millisecond) * 449u;
  const uint32_t date = (uint32_t(now.month) << 16 | now.day) * 17u;
  fallbackState = clock ^ fraction ^ date;
  FallbackCallCount = 0;
  return 0;
}

int32_t RandomBelow(int32_t n, int biased) {
  double x;
  uint32_t value;
  if (Platform().randomBytes(&value, sizeof value)) {
    x = double(value) * 0x1p-32;
  } else {
    const uint32_t a = FallbackDraw();
    const uint32_t b = FallbackDraw();
    // An OR, not a sum: bits 5 to 14 of the draws overlap.
    x = double((a << 5) | b) * 0x1p-20;
    if (FallbackCallCount++ >= kReseedAfter) SeedRandom();
  }
  if (biased) x = FractionPower(x, kBias);
  return int32_t(double(n) * x);
}

int32_t NthUnused(uint32_t rank, const uint32_t* list, uint32_t length) {
  if (length == 0) return int32_t(rank);
  if (rank >= kMaxIndexedLines || !list || length > kHistoryLength ||
      rank + length >= kMaxIndexedLines) {
    return -1;
  }
  // Passing over the excluded numbers in order, each one at or below the
  // answer moves it one further. No flag for each line: those below the
  // answer faulted in a page for every 4096 of them.
  uint32_t excluded[kHistoryLength];
  std::copy_n(list, length, excluded);
  std::sort(excluded, excluded + length);
  uint32_t line = rank;
  for (uint32_t i = 0; i < length && excluded[i] <= line; ++i) {
    if (i == 0 || excluded[i] != excluded[i - 1]) ++line;
  }
  return int32_t(line);
}

}  // namespace velmora::vatix
