#include "engine/detect_encoding.h"

#include <algorithm>

#include "engine/decode.h"
#include "platform/platform.h"

namespace velmora::vatix {

bool LooksLikeUtf8(const uint8_t* bytes, uint32_t size) {
  int pending = 0;
  uint32_t sequences = 0;
  for (uint32_t i = 0; i < size; ++i) {
    const uint8_t b = bytes[i];
    if (pending > 0) {
      if ((b & 0xC0) != 0x80) return false;
      --pending;
      continue;
    }
    if (b < 0x80) continue;
    if (b < 0xC0 || b >= 0xF8) return false;
    pending = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    ++sequences;
  }
  return sequences > 0;
}

int EncodingAtNonAscii(const uint8_t* bytes, uint32_t size) {
  return LooksLikeUtf8(bytes, size) ? kUtf8 : kSingleByte;
}

DetectedEncoding DetectEncoding(const uint8_t* block, uint32_t size) {
  // The mark decides, whatever the system's test makes of the text after it
  // (it refuses an odd length, which only costs the lone last byte).
  if (size >= 2 && block[0] == 0xFF && block[1] == 0xFE) return {kUtf16Le, 2};
  if (size >= 2 && Platform().looksLikeUtf16(block, size)) return {kUtf16Le, 0};
  if (size >= 3 && block[0] == 0xEF && block[1] == 0xBB && block[2] == 0xBF) return {kUtf8, 3};
  if (std::none_of(block, block + size, [](uint8_t b) { return b >= 0x80; })) {
    return {kSingleByte, 0, true};
  }
  return {EncodingAtNonAscii(block, size), 0};
}

}  // namespace velmora::vatix
