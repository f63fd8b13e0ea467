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

// A block of 64 bytes at offset, and its places: bit k for the byte at
// offset + k.
struct PlacesBlock {
  size_t offset;
  uint64_t places;
};

// The first block, from from on in steps of 64 and within size, that holds
// a place where a line may end in one kind of text. Without one, the offset
// where the whole blocks end, with no places.
using FindBlock = PlacesBlock (*)(const uint8_t* bytes, size_t from, size_t size);
// The places of the one block at bytes: a call costs less where lines are
// short and the next block most often holds a place.
using ClassifyBlock = uint64_t (*)(const uint8_t* bytes);

struct PlacesSearch {
  ClassifyBlock classify;
  FindBlock find;
};

struct TerminatorSearch {
  PlacesSearch singleByte;  // the bytes NUL, LF and CR
  PlacesSearch ascii;       // those, and any byte of 0x80 or above
  PlacesSearch utf8;        // those, and the leads C0 and E0 of their overlong forms
  PlacesSearch utf16;       // the units U+0000, LF and CR, by the bit of their first byte
};

// The search of a path that runs.
const TerminatorSearch& SearchFor(ScanPath path);

// The places of bytes in order. Each block of 64 bytes is classified once,
// and its places are then taken one bit at a time, so that a search costs
// a little for each block and each place, however short the lines are.
class PlaceFinder {
 public:
  PlaceFinder(const PlacesSearch& search, const uint8_t* bytes, size_t size)
      : search_(search), bytes_(bytes), size_(size) {}

  // The first place at or after from, or size.
  [[gnu::always_inline]] size_t Next(size_t from) {
    // Unsigned: a from before the block also searches anew.
    if (from - base_ < kClassifiedBytes) {
      places_ &= ~uint64_t(0) << (from - base_);
      if (places_ != 0) return base_ + size_t(std::countr_zero(places_));
      from = base_ + kClassifiedBytes;
    }
    return Search(from);
  }

 private:
  size_t Search(size_t from) {
    if (from >= size_) return size_;
    if (size_ - from >= kClassifiedBytes) {
      base_ = from;
      places_ = search_.classify(bytes_ + from);
      if (places_ != 0) return base_ + size_t(std::countr_zero(places_));
      from += kClassifiedBytes;
    }
    const PlacesBlock found = search_.find(bytes_, from, size_);
    base_ = found.offset;
    places_ = found.places;
    if (places_ == 0 && base_ < size_) {
      // The last bytes are classified in a copy, so that nothing is read
      // past them; the places in its padding are dropped.
      uint8_t last[kClassifiedBytes] = {};
      std::memcpy(last, bytes_ + base_, size_ - base_);
      places_ = search_.classify(last) & ~(~uint64_t(0) << (size_ - base_));
    }
    return places_ == 0 ? size_ : base_ + size_t(std::countr_zero(places_));
  }

  PlacesSearch search_;
  const uint8_t* bytes_;
  size_t size_;
  size_t base_ = ~size_t(0) - kClassifiedBytes;  // no block classified yet
  uint64_t places_ = 0;
};

}  // namespace velmora::vatix
