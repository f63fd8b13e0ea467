// A caller's line buffer, exactly MAX_ARG_LEN units on the heap so that the
// address sanitizer sees any access beyond it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "abi/limits.h"
#include "platform/utf.h"

namespace velmora::vatix::test {

class LineBuffer {
 public:
  explicit LineBuffer(std::u16string_view text) : units_(MAX_ARG_LEN, u'#') {
    Copy16(units_.data(), units_.size(), text);
  }
  char16_t* data() { return units_.data(); }
  // Characters before the terminator; -1 when the buffer holds none.
  int Length() const {
    const auto end = std::find(units_.begin(), units_.end(), u'\0');
    return end == units_.end() ? -1 : int(end - units_.begin());
  }
  std::u16string Text() const {
    const int length = Length();
    return length < 0 ? u"<unterminated>" : std::u16string(units_.data(), length);
  }

 private:
  std::vector<char16_t> units_;
};

}  // namespace velmora::vatix::test
