// A caller's line buffer, exactly MAX_ARG_LEN units on the heap so that the
// address sanitizer sees any access beyond it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/utf.h"
#include "plugin/abi/limits.h"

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

// Readable form of a line for failure messages: control characters and
// the no-break space spelled out, long runs of one character counted.
inline std::string Show(std::u16string_view text) {
  std::u16string shown;
  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    size_t run = 1;
    while (i + run < text.size() && text[i + run] == c) ++run;
    const size_t repeat = run >= 8 ? 1 : run;
    for (size_t n = 0; n < repeat; ++n) {
      switch (c) {
        case u'\t':
          shown += u"<TAB>";
          break;
        case u'\r':
          shown += u"<CR>";
          break;
        case u'\n':
          shown += u"<LF>";
          break;
        case u'\u00A0':
          shown += u"<NBSP>";
          break;
        default:
          shown += c;
      }
    }
    if (run >= 8) {
      const std::string count = std::to_string(run);
      shown += u'{';
      shown.append(count.begin(), count.end());
      shown += u'}';
    }
    i += run;
  }
  return ToUtf8(shown);
}

}  // namespace velmora::vatix::test
