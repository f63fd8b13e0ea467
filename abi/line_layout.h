// How a picked line is laid out for showing: the values of the command's
// switches that shape it, which the plugin reads for a pick and the host
// for --match.
#pragma once

#include <cstdint>

namespace velmora::vatix {

struct LineLayout {
  bool hideAttributions = false;   // /H
  bool noConversion = false;       // /NC
  bool typographicQuotes = false;  // /Q
  uint32_t tabSize = 4;            // /T
  uint32_t width = 0;              // /W; 0: no wrapping
};

}  // namespace velmora::vatix
