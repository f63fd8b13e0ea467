// The character classes both builds share, as ranges of code units.
#pragma once

#include <cstddef>

namespace velmora::vatix {

struct CharRange {
  char16_t first, last;
};

// Each in ascending order, none overlapping.
extern const CharRange kSpaceRanges[];
extern const size_t kSpaceRangesCount;
extern const CharRange kAlphaRanges[];
extern const size_t kAlphaRangesCount;
extern const CharRange kAlnumRanges[];
extern const size_t kAlnumRangesCount;
extern const CharRange kGraphRanges[];
extern const size_t kGraphRangesCount;

}  // namespace velmora::vatix
