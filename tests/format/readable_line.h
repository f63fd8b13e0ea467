// How the format tests show a line in a failure message.
#pragma once

#include <string>
#include <string_view>

#include "platform/utf.h"

namespace velmora::vatix::test {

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
