// Where the numbered lines of a file begin, in four bytes a line: the low
// halves of the offsets, and the few line numbers from which the high half
// grows, which only files beyond 4 GiB have. Memory a pick never touches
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
  void Clear() { count_ = raiseCount_ = 0; }

  // Offsets come in file order, so each is at least the one before.
  void Append(uint64_t offset) {
    const uint32_t high = uint32_t(offset >> 32);
    if (high != (raiseCount_ == 0 ? 0 : raises_[raiseCount_ - 1].high)) {
      raises_[raiseCount_++] = {count_, high};
    }
    low_[count_++] = uint32_t(offset);
  }

  uint64_t operator[](uint32_t line) const {
    const Raise* after =
        std::upper_bound(raises_, raises_ + raiseCount_, line,
                         [](uint32_t number, const Raise& raise) { return number < raise.line; });
    const uint64_t high = after == raises_ ? 0 : after[-1].high;
    return high << 32 | low_[line];
  }

 private:
  // From line on, the offsets' high half is high.
  struct Raise {
    uint32_t line, high;
  };
  uint32_t low_[kMaxIndexedLines];
  Raise raises_[kMaxIndexedLines];
  uint32_t count_ = 0;
  uint32_t raiseCount_ = 0;
};

}  // namespace velmora::vatix
