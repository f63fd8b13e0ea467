// Random line numbers, uniform or biased, that skip a file's recent picks.
#pragma once

#include <cstdint>

namespace velmora::vatix {

// How many calls of RandomBelow the fallback generator has served since it
// was last seeded; it is seeded again during the 3001st.
extern int32_t FallbackCallCount;

// Seeds the fallback generator from the UTC clock. Returns 0.
int SeedRandom();

// An integer in [0, n): from the system's random source, or the seeded
// fallback generator when that fails; biased favours small values.
int32_t RandomBelow(int32_t n, int biased);

// The rank-th line number (from 0) that is not among the first length
// entries of list; rank itself when length is 0; -1 for bad arguments.
int32_t NthUnused(uint32_t rank, const uint32_t* list, uint32_t length);

}  // namespace velmora::vatix
