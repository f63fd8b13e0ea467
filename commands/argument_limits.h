// The ranges the command and the function accept for their numbers.
#pragma once

#include <cstdint>

namespace velmora::vatix {

inline constexpr uint32_t kDefaultRemembered = 10;
inline constexpr uint32_t kMaxRemembered = 256;
inline constexpr uint32_t kMaxTabSize = 20;
// A width is 0 (no wrapping) or lies in this range.
inline constexpr uint32_t kMinWidth = 40;
inline constexpr uint32_t kMaxWidth = 256;

}  // namespace velmora::vatix
