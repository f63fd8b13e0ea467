// Numbers in arguments and settings: decimal, or hexadecimal after "0x".
#pragma once

#include <cstdint>

namespace velmora::vatix {

// The whole text must be the number, with no sign and no blanks, and fit in
// 32 unsigned bits. Returns 0 after storing it, -1 (result untouched) else.
int ParseNumber(const char16_t* text, uint32_t* result);

}  // namespace velmora::vatix
