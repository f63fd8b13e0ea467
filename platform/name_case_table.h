// The letter case of names shared by both builds, as ranges of code units.
#pragma once

#include <cstddef>

namespace velmora::vatix {

// The units first to last have the upper cases upperOfFirst onwards, in
// the same order.
struct CaseRange {
  char16_t first, last, upperOfFirst;
};

// In ascending order, none overlapping; units outside them are their own
// upper case.
extern const CaseRange kUpperCaseRanges[];
extern const size_t kUpperCaseRangesCount;

}  // namespace velmora::vatix
