// Telling how a sayings file is encoded from its first block.
#pragma once

#include <cstdint>

namespace velmora::vatix {

struct DetectedEncoding {
  int encoding;          // an Encoding of engine/decode.h
  uint32_t startOffset;  // bytes of the byte-order mark, which belong to no line
};

// UTF-16 with its mark or when the system's test accepts the block, UTF-8
// with its mark or when at least 16 bytes read as plausible UTF-8, else
// single-byte text.
DetectedEncoding DetectEncoding(const uint8_t* block, uint32_t size);

// Whether the bytes hold at least one multi-byte UTF-8 sequence and nothing
// that breaks UTF-8's lead and continuation pattern. A sequence cut off at
// the end does not count against it.
bool LooksLikeUtf8(const uint8_t* bytes, uint32_t size);

}  // namespace velmora::vatix
