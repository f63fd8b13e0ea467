// How much of standard input a pick can use, decided while it is copied: an
// endless input ends the copy instead of filling the disk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/limits.h"
#include "engine/decode.h"
#include "engine/line_offsets.h"

namespace velmora::vatix {

// A line shows at most MAX_ARG_LEN - 1 characters, of at most three bytes
// each; input longer than the most the indexed lines can take that way has
// no room left for them to be shown whole.
inline constexpr uint64_t kInputByteLimit = uint64_t(kMaxIndexedLines) * MAX_ARG_LEN * 3;
// Room for every line at its longest, with a CR LF after it.
static_assert(kInputByteLimit >= uint64_t(kMaxIndexedLines) * ((MAX_ARG_LEN - 1) * 3 + 2));

class InputBound {
 public:
  explicit InputBound(uint64_t byteLimit = kInputByteLimit, uint32_t lineLimit = kMaxIndexedLines)
      : byteLimit_(byteLimit), lineLimit_(lineLimit) {}

  // Of size bytes that follow those seen, how many the copy keeps; last is
  // set when the copy ends after them: once lineLimit non-blank lines have
  // ended for certain, however the pick decodes the bytes, or at the bound
  // in bytes.
  size_t Take(const uint8_t* bytes, size_t size, bool* last);
  // Take for the platform's copy, with the bound as context.
  static size_t Keep(void* bound, const uint8_t* bytes, size_t size, bool* last);

  // More bytes came than the bound lets through before the lines ended.
  bool exceeded() const { return exceeded_; }
  uint64_t byteLimit() const { return byteLimit_; }
  uint32_t lineLimit() const { return lineLimit_; }

 private:
  // How the bytes counted are read, as the pick will read them.
  enum class Reading { kAscii, kJudging, kUtf8, kSingleByte, kUtf16 };

  // Tells the encoding from the first block, as the pick does, then counts
  // the block's bytes. True when the lines have ended within it.
  bool Decide();
  // Counts the byte at offset at; true when the copy may end after it.
  bool Count(uint8_t byte, uint64_t at);
  // A byte read as the pick reads it: after an ASCII first block, the bytes
  // from the first of 0x80 or above are held until they decide, as in the pick.
  void Read(uint8_t byte);
  void Judged();
  void Utf8Byte(uint8_t byte);
  void SingleByte(uint8_t byte);
  void Character(char16_t c);

  const uint64_t byteLimit_;
  const uint32_t lineLimit_;
  uint64_t seen_ = 0;
  bool exceeded_ = false;
  uint8_t first_[kBlockSize];
  bool decided_ = false;
  Reading reading_ = Reading::kAscii;
  uint64_t start_ = 0;               // after a byte-order mark
  uint64_t firstHigh_ = UINT64_MAX;  // the offset of the first byte of 0x80 or above
  uint8_t judged_[kBlockSize];       // the bytes from there, while they decide
  uint32_t judgedHeld_ = 0;
  uint8_t lowByte_ = 0;  // of a UTF-16 unit
  bool lowByteHeld_ = false;
  uint8_t utf8Form_[3];    // the bytes of the UTF-8 character begun
  uint32_t utf8Held_ = 0;  // how many
  bool graphic_ = false;   // the line holds a character that is no white space
  uint32_t lines_ = 0;
};

}  // namespace velmora::vatix
