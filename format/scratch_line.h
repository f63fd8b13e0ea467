// The result of a transformation, built beside the caller's line in a buffer
// of the same size and copied over it at the end. Appends beyond the last
// usable place are dropped, so the result always fits back, terminated.
#pragma once

#include <cstring>

#include "abi/limits.h"

namespace velmora::vatix {

class ScratchLine {
 public:
  static constexpr int kMaxLength = MAX_ARG_LEN - 1;

  bool Full() const { return length_ >= kMaxLength; }

  void Append(char16_t c) {
    if (!Full()) text_[length_++] = c;
  }
  void Append(const char16_t* text, int count) {
    for (int i = 0; i < count; ++i) Append(text[i]);
  }

  void CopyTo(char16_t* line) const {
    std::memcpy(line, text_, length_ * sizeof(char16_t));
    line[length_] = 0;
  }

 private:
  char16_t text_[MAX_ARG_LEN];
  int length_ = 0;
};

}  // namespace velmora::vatix
