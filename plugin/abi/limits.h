// Sizes shared by every part of the plugin.
#pragma once

namespace velmora::vatix {

// Characters, terminator included, of every argument, line and result buffer.
inline constexpr int MAX_ARG_LEN = 8192;

}  // namespace velmora::vatix
