// A sayings line laid out in the host as a pick lays it out, so that
// --match shows many sayings without a call into the plugin for each.
#pragma once

#include <string>
#include <string_view>

#include "abi/line_layout.h"

namespace velmora::vatix {

// The text a pick shows for line (cut as a pick cuts it), without the line
// end after it.
std::u16string LaidOutLine(std::u16string_view line, const LineLayout& layout);

}  // namespace velmora::vatix
