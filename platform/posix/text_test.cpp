#include "platform/posix/posix.h"

namespace velmora::vatix::posix {

// Little-endian UTF-16 text: the FF FE mark, or mostly zero high bytes on
// odd positions with non-zero low bytes.
bool LooksLikeUtf16(const void* bytes, uint32_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  if (size < 2) return false;
  if (b[0] == 0xFF && b[1] == 0xFE) return true;
  uint32_t zeroHigh = 0, zeroLow = 0;
  for (uint32_t i = 0; i + 1 < size; i += 2) {
    zeroHigh += b[i + 1] == 0;
    zeroLow += b[i] == 0;
  }
  const uint32_t units = size / 2;
  return zeroHigh * 2 > units && zeroLow * 10 < units;
}

}  // namespace velmora::vatix::posix
