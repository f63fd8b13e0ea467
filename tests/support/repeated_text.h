// Long test lines written as a character or a piece of text times a count.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::vatix::test {

inline std::u16string Repeat(char16_t c, size_t count) { return std::u16string(count, c); }
inline std::u16string Repeat(std::u16string_view text, size_t count) {
  std::u16string result;
  for (size_t i = 0; i < count; ++i) result += text;
  return result;
}

}  // namespace velmora::vatix::test
