#include "engine/detect_encoding.h"

#include <algorithm>

#include "engine/decode.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// The continuation bytes a UTF-8 lead takes, or -1 for no lead.
int Continuations(uint8_t b) {
  if (b < 0xC0 || b >= 0xF8) return -1;
  return b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
}

// Whether the bytes are the start of one UTF-8 sequence that they cut off.
bool IsCutSequence(const uint8_t* bytes, uint32_t size) {
  if (size == 0 || int(size) > Continuations(bytes[0])) return false;
  return std::all_of(bytes + 1, bytes + size, [](uint8_t b) { return (b & 0xC0) == 0x80; });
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
  // The mark decides, whatever the system's test makes of the text after it
  // (it refuses an odd length, which only costs the lone last byte).
  if (size >= 2 && block[0] == 0xFF && block[1] == 0xFE) return {kUtf16Le, 2};
  if (size >= 2 && Platform().looksLikeUtf16(block, size)) return {kUtf16Le, 0};
  if (size >= 3 && block[0] == 0xEF && block[1] == 0xBB && block[2] == 0xBF) return {kUtf8, 3};
  // Text whose first non-ASCII character the block cuts off is decided
  // where that character starts, as ASCII is, so that it is judged whole.
  const uint8_t* const end = block + size;
  const uint8_t* const first = std::find_if(block, end, [](uint8_t b) { return b >= 0x80; });
  if (first == end || IsCutSequence(first, uint32_t(end - first))) return {kSingleByte, 0, true};
  return {EncodingAtNonAscii(block, size), 0};
}

}  // namespace velmora::vatix
