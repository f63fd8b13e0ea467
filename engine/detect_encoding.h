// Telling how a sayings file is encoded: from its first block, or, when that
// is all ASCII, from where its first non-ASCII character starts.
#pragma once

#include <cstdint>

namespace velmora::vatix {

struct DetectedEncoding {
  int encoding;          // an Encoding of engine/decode.h
  uint32_t startOffset;  // bytes of the byte-order mark, which belong to no line
  // The first block is all ASCII, which decodes alike in every encoding,
  // but perhaps for a character cut off at its end: the file reads as
  // single-byte text until its first byte of 0x80 or above, where
  // EncodingAtNonAscii decides.
  bool awaitsNonAscii = false;
};

// UTF-16 with its mark or when the system's test accepts the block, UTF-8
// with its mark or when the block reads as plausible UTF-8, else
// single-byte text; undecided while the block is all ASCII but for a
// sequence it cuts off at its end.
DetectedEncoding DetectEncoding(const uint8_t* block, uint32_t size);

// The encoding of a file whose first non-ASCII byte starts bytes: size is a
// block's worth, or less at the end of the file.
int EncodingAtNonAscii(const uint8_t* bytes, uint32_t size);

// Whether the bytes hold at least one whole multi-byte UTF-8 sequence and
// nothing that breaks UTF-8's lead and continuation pattern. A sequence cut
// off at the end counts neither way.
bool LooksLikeUtf8(const uint8_t* bytes, uint32_t size);

}  // namespace velmora::vatix
