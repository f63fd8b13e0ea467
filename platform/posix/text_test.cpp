#include "platform/posix/posix.h"

namespace velmora::vatix::posix {

// Whether a block is little-endian UTF-16 text, in the spirit of the Windows
// test the other build uses; big-endian text is refused, as nothing could
// decode it.
//
// - The mark FF FE says yes and FE FF says no.
// - Text in single-byte code pages and UTF-8 holds no zero bytes, while
//   little-endian UTF-16 of Latin text has a zero high byte in most units.
//   So when zero bytes occur, the text is UTF-16 when more units have a
//   zero high byte than a zero low byte.
// - Text of one non-Latin script (Cyrillic, Greek, Hebrew, ...) has no zero
//   bytes but keeps its high bytes nearly constant while the low bytes vary:
//   the text is UTF-16 when the high bytes change less than a third as much
//   as the low bytes, from each unit to the next. In 8-bit text both halves
//   of a unit vary alike, and UTF-8 pairs vary in the opposite way.
bool LooksLikeUtf16(const void* bytes, uint32_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  if (size < 2) return false;
  if (b[0] == 0xFF && b[1] == 0xFE) return true;
  if (b[0] == 0xFE && b[1] == 0xFF) return false;
  uint32_t zeroHigh = 0, zeroLow = 0;
  uint64_t lowChange = 0, highChange = 0;
  unsigned lastLow = 0, lastHigh = 0;
  for (uint32_t i = 0; i + 1 < size; i += 2) {
    const unsigned low = b[i], high = b[i + 1];
    zeroHigh += high == 0 && low != 0;
    zeroLow += low == 0 && high != 0;
    lowChange += low > lastLow ? low - lastLow : lastLow - low;
    highChange += high > lastHigh ? high - lastHigh : lastHigh - high;
    lastLow = low;
    lastHigh = high;
  }
  if (zeroHigh > 0 || zeroLow > 0) return zeroHigh > zeroLow;
  return highChange * 3 < lowChange;
}

}  // namespace velmora::vatix::posix
