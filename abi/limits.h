// Sizes shared by every part of the plugin and the host.
#pragma once

namespace velmora::vatix {

// Characters, terminator included, of every argument, line and result buffer.
inline constexpr int MAX_ARG_LEN = 8192;
// Characters, terminator included, of the buffer QueryTrueName fills, and so
// of any file name the plugin hands on and of a history value's name.
inline constexpr int kTrueNameLength = 16384;
// Characters, terminator included, of the buffer Usage fills.
inline constexpr int kUsageBufferLength = 1024;

}  // namespace velmora::vatix
