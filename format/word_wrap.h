// Word wrap of a marked-up line.
#pragma once

namespace velmora::vatix {

// Inserts line-break marks so that no output line is wider than width
// columns. Width 0 or an empty line changes nothing; -1 for a null line.
int WordWrap(char16_t* line, int width);

}  // namespace velmora::vatix
