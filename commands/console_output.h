// What the command's output looks like where it goes.
#pragma once

namespace velmora::vatix {

// Columns of the console screen buffer behind standard output; 0 when
// standard output is no console or the width cannot be read.
int GetConsoleWidth();
// Non-zero when output to a file or pipe is to begin with a byte-order mark:
// the host writes Unicode output, or a host new enough to have the option
// writes UTF-8.
int WantUnicodeBOM();

}  // namespace velmora::vatix
