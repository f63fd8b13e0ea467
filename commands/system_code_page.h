// The code page single-byte files are read in when none is given.
#pragma once

namespace velmora::vatix {

// The index of the system's ANSI code page among the supported ones, or 0
// (code page 1252) when it is not one of them.
int SystemCodePageIndex();

}  // namespace velmora::vatix
