// Names the host matches without regard to letter case.
#pragma once

#include <string>
#include <string_view>

#include "platform/char_class.h"

namespace velmora::vatix {

inline std::u16string UpperCased(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) c = ToUpperAscii(c);
  return upper;
}

}  // namespace velmora::vatix
