#include "platform/looks_like_utf16.h"

namespace velmora::vatix {

// Big-endian text is refused, as nothing could decode it.
//
// - An odd number of bytes is no UTF-16, nor are the units U+0000, U+FFFE
//   and U+FFFF, nor 0x0A0D, which is CR LF in 8-bit text.
// - The mark FF FE says yes (the big-endian mark is the unit U+FFFE).
// - Text in single-byte code pages and UTF-8 holds no zero bytes, while
//   little-endian UTF-16 of Latin text has a zero high byte in most units.
//   So the text is UTF-16 when more units have a zero high byte than a zero
//   low byte; text of other scripts has such units too, in its spaces and
//   line breaks. The whole block counts, not only its first units, and no
//   guess is made from how letters are distributed: a long first line of
//   Chinese is UTF-16 as much as one of Latin letters.
bool LooksLikeUtf16(const void* bytes, uint32_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  if (size < 2 || size % 2 != 0) return false;
  uint32_t zeroHigh = 0, zeroLow = 0;
  for (uint32_t i = 0; i < size; i += 2) {
    const unsigned low = b[i], high = b[i + 1];
    const unsigned unit = low | high << 8;
    if (unit == 0 || unit == 0xFFFE || unit == 0xFFFF || unit == 0x0A0D) return false;
    zeroHigh += high == 0;
    zeroLow += low == 0;
  }
  if (b[0] == 0xFF && b[1] == 0xFE) return true;
  return zeroHigh > zeroLow;
}

}  // namespace velmora::vatix
