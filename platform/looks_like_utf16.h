// Telling little-endian UTF-16 text without its mark from 8-bit text, by
// the bytes alone, so that a file reads alike on every system.
#pragma once

#include <cstdint>

namespace velmora::vatix {

// Whether a block of bytes looks like little-endian UTF-16 text.
bool LooksLikeUtf16(const void* bytes, uint32_t size);

}  // namespace velmora::vatix
