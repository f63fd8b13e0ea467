// Finding the places where a line may end, 64 bytes at a time, with the
// widest instructions the processor offers: AVX2, SSE2 or eight bytes of a
// word at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velmora::vatix {

enum class ScanPath { kWordAtATime, kSse2, kAvx2 };
inline constexpr ScanPath kScanPaths[] = {ScanPath::kWordAtATime, ScanPath::kSse2, ScanPath::kAvx2};

// Whether this processor (and its system) runs the path.
bool ScanPathRuns(ScanPath path);

// The path the scan takes: the widest that runs, chosen once; the
// environment variable VATIX_SCAN_PATH ("word", "sse2" or "avx2") may name
// a narrower one, which is how a benchmark measures the others.
ScanPath ChosenScanPath();

// The bytes a block classifier looks at together.
inline constexpr size_t kClassifiedBytes = 64;

// The places among the 64 bytes at block where a line may end, in one kind
// of text: bit k for the byte at block + k.
using ClassifyBlock = uint64_t (*)(const uint8_t* block);

struct TerminatorSearch {
  ClassifyBlock singleByte;  // the bytes NUL, LF and CR
  ClassifyBlock ascii;       // those, and any byte of 0x80 or above
  ClassifyBlock utf8;        // those, and the leads C0 and E0 of their overlong forms
  ClassifyBlock utf16;       // the units U+0000, LF and CR, by the bit of their first byte
};

// The search of a path that runs.
const TerminatorSearch& SearchFor(ScanPath path);

// The places of bytes in order. Each block of 64 bytes is classified once,
// and its places are then taken one bit at a time, so that a search costs
// a little for each block and each place, however short the lines are.
class PlaceFinder {
 public:
  PlaceFinder(ClassifyBlock classify, const uint8_t* bytes, size_t size)
      : classify_(classify), bytes_(bytes), size_(size) {}

  // The first place at or after from, or size.
  [[gnu::always_inline]] size_t Next(size_t from) {
    // Unsigned: a from before the block also takes a block of its own.
    if (from - base_ < kClassifiedBytes) {
      places_ &= ~uint64_t(0) << (from - base_);
    } else {
      if (from >= size_) return size_;
      Classify(from);
    }
    while (places_ == 0) {
      if (base_ + kClassifiedBytes >= size_) return size_;
      Classify(base_ + kClassifiedBytes);
    }
    return base_ + size_t(std::countr_zero(places_));
  }

 private:
  [[gnu::always_inline]] void Classify(size_t base) {
    base_ = base;
    places_ = size_ - base >= kClassifiedBytes
                  ? classify_(bytes_ + base)
                  : ClassifyLast(classify_, bytes_ + base, size_ - base);
  }

  // The last bytes are classified in a copy, so that nothing is read past
  // them; the places in its padding are dropped.
  [[gnu::noinline]] static uint64_t ClassifyLast(ClassifyBlock classify, const uint8_t* bytes,
                                                 size_t count) {
    uint8_t last[kClassifiedBytes] = {};
    std::memcpy(last, bytes, count);
    return classify(last) & ~(~uint64_t(0) << count);
  }

  ClassifyBlock classify_;
  const uint8_t* bytes_;
  size_t size_;
  size_t base_ = ~size_t(0) - kClassifiedBytes;  // no block classified yet
  uint64_t places_ = 0;
};

}  // namespace velmora::vatix
