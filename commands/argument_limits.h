// The ranges the command and the function accept for their numbers, and the
// messages that refuse a value outside them.
#pragma once

#include <cstdint>

namespace velmora::vatix {

// Each is true for a value in its range; otherwise it reports the range and
// is false.
bool RememberedCountInRange(uint32_t count);
bool TabSizeInRange(uint32_t tabSize);
// 0 (no wrapping) or 40 to 256.
bool WidthInRange(uint32_t width);

// The position of codePage in SupportedCodePages; -1, reported, when it is
// not there.
int SupportedCodePageIndex(uint32_t codePage);

}  // namespace velmora::vatix
