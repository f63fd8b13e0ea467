// Numbers in the host's messages and values, written in decimal digits.
#pragma once

#include <concepts>
#include <string>

namespace velmora::vatix {

template <std::integral Number>
std::u16string Decimal(Number number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace velmora::vatix
