// Sizes shared by every part of the plugin and the host.
#pragma once

#include <cstdint>

namespace velmora::vatix {

// Characters, terminator included, of every argument, line and result buffer.
inline constexpr int MAX_ARG_LEN = 8192;
// Characters, terminator included, of the buffer QueryTrueName fills, and so
// of any file name the plugin hands on and of a history value's name.
inline constexpr int kTrueNameLength = 16384;
// Characters, terminator included, of the buffer Usage fills.
inline constexpr int kUsageBufferLength = 1024;

// The values of the switches that the command, the function and the Linux
// program's options accept alike. The largest tab size (0 leaves tabs):
inline constexpr int kMaxTabSize = 20;
// The widths a line is wrapped at: 0 (no wrapping) or kMinWidth to kMaxWidth.
inline constexpr uint32_t kMinWidth = 40;
inline constexpr uint32_t kMaxWidth = 256;
constexpr bool IsWrappingWidth(uint32_t width) {
  return width == 0 || (width >= kMinWidth && width <= kMaxWidth);
}

}  // namespace velmora::vatix
