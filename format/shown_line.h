// A picked line laid out as it is shown: tabs, quotes, attributions, wrap
// and marks, in the one order that both the command and --match keep.
#pragma once

#include "abi/line_layout.h"

namespace velmora::vatix {

// Lays out line (a buffer of MAX_ARG_LEN characters) in place.
void LayOutLine(char16_t* line, const LineLayout& layout);

}  // namespace velmora::vatix
