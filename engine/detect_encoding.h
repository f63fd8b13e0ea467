// Telling how a sayings file is encoded: by its byte-order mark, as UTF-16
// by its first block, else by the bytes from its first non-ASCII one on.
#pragma once

#include <cstdint>

namespace velmora::vatix {

struct DetectedEncoding {
  int encoding;          // an Encoding of engine/decode.h
  uint32_t startOffset;  // bytes of the byte-order mark, which belong to no line
  // Neither mark nor UTF-16: the file reads as single-byte text until its
  // first byte of 0x80 or above, where EncodingAtNonAscii decides, wherever
  // that byte stands. ASCII decodes alike in every encoding.
  bool awaitsNonAscii = false;
};

// UTF-16 with its mark or when the first block looks like UTF-16, UTF-8
// with its mark; else undecided until the first non-ASCII byte.
DetectedEncoding DetectEncoding(const uint8_t* block, uint32_t size);

// The encoding of a file whose first non-ASCII byte starts bytes: size is a
// block's worth, or less at the end of the file.
int EncodingAtNonAscii(const uint8_t* bytes, uint32_t size);

// Whether the bytes hold at least one whole multi-byte UTF-8 sequence and
// nothing that breaks UTF-8's lead and continuation pattern. A sequence cut
// off at the end counts neither way.
bool LooksLikeUtf8(const uint8_t* bytes, uint32_t size);

}  // namespace velmora::vatix
