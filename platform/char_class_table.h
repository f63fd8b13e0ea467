// The character classes both builds share, as ranges of code units.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::vatix {

struct CharRange {
  char16_t first, last;
};

// Each in ascending order, none overlapping; with the blocks of 256 units
// that hold any unit of the class, bit k % 64 of word k / 64 for the block
// from k << 8 on.
extern const CharRange kSpaceRanges[];
extern const size_t kSpaceRangesCount;
extern const uint64_t kSpaceBlocks[4];
extern const CharRange kAlphaRanges[];
extern const size_t kAlphaRangesCount;
extern const uint64_t kAlphaBlocks[4];
extern const CharRange kAlnumRanges[];
extern const size_t kAlnumRangesCount;
extern const uint64_t kAlnumBlocks[4];
extern const CharRange kGraphRanges[];
extern const size_t kGraphRangesCount;
extern const uint64_t kGraphBlocks[4];

}  // namespace velmora::vatix
