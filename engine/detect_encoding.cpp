#include "engine/detect_encoding.h"

#include "engine/decode.h"
#include "platform/looks_like_utf16.h"

namespace velmora::vatix {

namespace {

// The continuation bytes a UTF-8 lead takes, or -1 for no lead.
int Continuations(uint8_t b) {
  if (b < 0xC0 || b >= 0xF8) return -1;
  return b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
}

}  // namespace

bool LooksLikeUtf8(const uint8_t* bytes, uint32_t size) {
  int pending = 0;
  uint32_t sequences = 0;
  for (uint32_t i = 0; i < size; ++i) {
    const uint8_t b = bytes[i];
    if (pending > 0) {
      if ((b & 0xC0) != 0x80) return false;
      if (--pending == 0) ++sequences;
      continue;
    }
    if (b < 0x80) continue;
    pending = Continuations(b);
    if (pending < 0) return false;
  }
  return sequences > 0;
}

int EncodingAtNonAscii(const uint8_t* bytes, uint32_t size) {
  return LooksLikeUtf8(bytes, size) ? kUtf8 : kSingleByte;
}

DetectedEncoding DetectEncoding(const uint8_t* block, uint32_t size) {
  // The mark decides, whatever the UTF-16 test makes of the text after it
  // (it refuses an odd length, which only costs the lone last byte).
  if (size >= 2 && block[0] == 0xFF && block[1] == 0xFE) return {kUtf16Le, 2};
  if (size >= 2 && LooksLikeUtf16(block, size)) return {kUtf16Le, 0};
  if (size >= 3 && block[0] == 0xEF && block[1] == 0xBB && block[2] == 0xBF) return {kUtf8, 3};
  // The judged bytes start at the first non-ASCII one, so that as many of
  // them decide wherever the text turns non-ASCII: a few bytes of UTF-8
  // shape at the end of a block prove nothing about the text after them.
  return {kSingleByte, 0, true};
}

}  // namespace velmora::vatix
