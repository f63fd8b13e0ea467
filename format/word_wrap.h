// Word wrap of a marked-up line.
#pragma once

namespace velmora::vatix {

// Inserts line-break marks at white space or after a hyphen so that the text
// fits lines of width columns. A run with no such place in reach is cut at
// the width without a mark, as the console would wrap it anyway. Width 0 (or
// below) or an empty line changes nothing; -1 for a null line.
int WordWrap(char16_t* line, int width);

}  // namespace velmora::vatix
