// Where the numbered lines of a file begin, in two bytes a line: the low 16
// bits of the offsets, and the line numbers from which the bits above them
// change, about once in each 64 KiB of the file. Memory a pick never touches
// costs it nothing, and each page it touches costs it a fault.
#pragma once

#include <algorithm>
#include <cstdint>

namespace velmora::vatix {

// The most lines of a file that are numbered; the lines after them are
// never picked.
inline constexpr uint32_t kMaxIndexedLines = 0x20000;

class LineOffsets {
 public:
  uint32_t size() const { return count_; }
  void Clear() {
    count_ = raiseCount_ = 0;
    high_ = 0;
  }

  // Forgets the lines from line count on.
  void Truncate(uint32_t count) {
    while (raiseCount_ > 0 && raiseLine_[raiseCount_ - 1] >= count) --raiseCount_;
    high_ = raiseCount_ == 0 ? 0 : raiseHigh_[raiseCount_ - 1];
    count_ = count;
  }

  // Offsets come in file order, so each is at least the one before.
  void Append(uint64_t offset) {
    const uint64_t high = offset >> 16;
    if (high != high_) [[unlikely]] {
      raiseLine_[raiseCount_] = count_;
      raiseHigh_[raiseCount_++] = high_ = high;
    }
    low_[count_++] = uint16_t(offset);
  }

  uint64_t operator[](uint32_t line) const {
    const uint32_t* after = std::upper_bound(raiseLine_, raiseLine_ + raiseCount_, line);
    const uint64_t high = after == raiseLine_ ? 0 : raiseHigh_[after - raiseLine_ - 1];
    return high << 16 | low_[line];
  }

 private:
  uint16_t low_[kMaxIndexedLines];
  // From line raiseLine_[k] on, the offsets' bits above the low 16 are
  // raiseHigh_[k]; at most one raise a line.
  uint32_t raiseLine_[kMaxIndexedLines];
  uint64_t raiseHigh_[kMaxIndexedLines];
  uint32_t count_ = 0;
  uint32_t raiseCount_ = 0;
  uint64_t high_ = 0;  // the bits above the low 16 of the last offset
};

}  // namespace velmora::vatix
