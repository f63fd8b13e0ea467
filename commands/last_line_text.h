// The raw text of the line the command showed last, for _LASTVATIX.
#pragma once

#include "plugin/abi/limits.h"

namespace velmora::vatix {

// Empty until the command has picked a line.
extern char16_t LastLineText[MAX_ARG_LEN];

}  // namespace velmora::vatix
