// How much of standard input a pick can use, decided while it is copied: an
// endless input ends the copy instead of filling the disk. The pick's own
// line scan tells where its lines end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "abi/limits.h"
#include "engine/line_offsets.h"
#include "engine/line_scan.h"

namespace velmora::vatix {

// A line shows at most MAX_ARG_LEN - 1 characters, of at most three bytes
// each; input longer than the most the indexed lines can take that way has
// no room left for them to be shown whole.
inline constexpr uint64_t kInputByteLimit = uint64_t(kMaxIndexedLines) * MAX_ARG_LEN * 3;
// Room for every line at its longest, with a CR LF after it.
static_assert(kInputByteLimit >= uint64_t(kMaxIndexedLines) * ((MAX_ARG_LEN - 1) * 3 + 2));

class InputBound {
 public:
  explicit InputBound(uint64_t byteLimit = kInputByteLimit, uint32_t lineLimit = kMaxIndexedLines);

  // Of size bytes that follow those seen, how many the copy keeps; last is
  // set when the copy ends after them: at the line end of the last of
  // lineLimit lines, however the pick decodes the bytes, with the bytes it
  // tells their encoding by; or at the bound in bytes.
  size_t Take(const uint8_t* bytes, size_t size, bool* last);
  // Take for the platform's copy, with the bound as context.
  static size_t Keep(void* bound, const uint8_t* bytes, size_t size, bool* last);

  // More bytes came than the bound lets through before the lines ended.
  bool exceeded() const { return exceeded_; }
  uint64_t byteLimit() const { return byteLimit_; }
  uint32_t lineLimit() const { return lineLimit_; }

 private:
  // Scans the bytes held as far as the encoding is known. The offset where
  // the copy may end, or kGoesOn.
  uint64_t Scan();
  static constexpr uint64_t kGoesOn = UINT64_MAX;

  const uint64_t byteLimit_;
  const uint32_t lineLimit_;
  uint64_t seen_ = 0;
  bool exceeded_ = false;
  std::vector<uint8_t> held_;  // the bytes seen that the scan has not taken
  std::unique_ptr<LineOffsets> lines_;
  std::optional<LineScanner> scanner_;  // once the first block tells the encoding
  uint64_t decidedBy_ = 0;              // the end of the bytes the encoding is told by
};

}  // namespace velmora::vatix
