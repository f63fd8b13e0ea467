#include "platform/posix/posix.h"

namespace velmora::vatix::posix {

// Whether a block is little-endian UTF-16 text, answering as the Windows
// test that the other build uses does for ordinary text. Big-endian text is
// refused, as nothing could decode it.
//
// - An odd number of bytes is no UTF-16, nor are the units U+0000, U+FFFE
//   and U+FFFF, nor 0x0A0D, which is CR LF in 8-bit text.
// - The mark FF FE says yes (the big-endian mark is the unit U+FFFE).
// - Text in single-byte code pages and UTF-8 holds no zero bytes, while
//   little-endian UTF-16 of Latin text has a zero high byte in most units.
//   So when zero bytes occur, the text is UTF-16 when more units have a
//   zero high byte than a zero low byte.
// - Text of one non-Latin script (Cyrillic, Greek, Hebrew, ...) has no zero
//   bytes but keeps its high bytes nearly constant while the low bytes vary:
//   the text is UTF-16 when the high bytes change less than a third as much
//   as the low bytes, from each unit to the next. In 8-bit text both halves
//   of a unit vary alike, and UTF-8 pairs vary the other way round.
bool LooksLikeUtf16(const void* bytes, uint32_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  if (size < 2 || size % 2 != 0) return false;
  uint32_t zeroHigh = 0, zeroLow = 0;
  uint64_t lowChange = 0, highChange = 0;
  unsigned lastLow = 0, lastHigh = 0;
  for (uint32_t i = 0; i < size; i += 2) {
    const unsigned low = b[i], high = b[i + 1];
    const unsigned unit = low | high << 8;
    if (unit == 0 || unit == 0xFFFE || unit == 0xFFFF || unit == 0x0A0D) return false;
    zeroHigh += high == 0;
    zeroLow += low == 0;
    lowChange += low > lastLow ? low - lastLow : lastLow - low;
    highChange += high > lastHigh ? high - lastHigh : lastHigh - high;
    lastLow = low;
    lastHigh = high;
  }
  if (b[0] == 0xFF && b[1] == 0xFE) return true;
  if (zeroHigh > 0 || zeroLow > 0) return zeroHigh > zeroLow;
  return highChange * 3 < lowChange;
}

}  // namespace velmora::vatix::posix
