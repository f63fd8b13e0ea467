// White space around the words of host lines and lists.
#pragma once

#include <string_view>

#include "platform/char_class.h"

namespace velmora::vatix {

inline std::u16string_view TrimmedLeft(std::u16string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  return text;
}

inline std::u16string_view Trimmed(std::u16string_view text) {
  text = TrimmedLeft(text);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace velmora::vatix
