// Values for the random source that steer a uniform draw.
#pragma once

#include <cstdint>

namespace velmora::vatix::test {

// The smallest source value for which a uniform draw below count gives
// rank: the edge of rank's share of the source's range, where an error in
// the scaling shows first.
inline uint32_t ValueForRank(uint32_t rank, uint32_t count) {
  return uint32_t(((uint64_t(rank) << 32) + count - 1) / count);
}

}  // namespace velmora::vatix::test
