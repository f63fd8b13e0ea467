// The system's text for an error code, for the host's messages.
#pragma once

#include <cstdint>
#include <string>

namespace velmora::vatix {

// The system's one-line text, or "error N" when it has none.
std::u16string SystemReason(uint32_t code);

}  // namespace velmora::vatix
