#include "platform/posix/store_export.h"

namespace velmora::vatix::os {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool PairsEverySurrogate(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsLowSurrogate(text[i])) return false;
    if (IsHighSurrogate(text[i])) {
      if (i + 1 == text.size() || !IsLowSurrogate(text[i + 1])) return false;
      ++i;
    }
  }
  return true;
}

bool IsStorableName(std::u16string_view name) {
  // A line feed would end the value's line; a lone surrogate has no UTF-8;
  // a name with a null in it could never be asked for, nor deleted.
  constexpr std::u16string_view kLineFeedOrNull(u"\n\0", 2);
  return name.size() <= kMaxValueName &&
         name.find_first_of(kLineFeedOrNull) == std::u16string_view::npos &&
         PairsEverySurrogate(name);
}

}  // namespace velmora::vatix::os
