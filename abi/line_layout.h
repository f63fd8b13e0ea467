// How a picked line is laid out for showing: the values of the command's
// switches that shape it, which the plugin reads for a pick and the host
// for --match.
#pragma once

#include <cstdint>

#include "abi/vatix_switches.h"

namespace velmora::vatix {

struct LineLayout {
  bool hideAttributions = false;   // /H
  bool noConversion = false;       // /NC
  bool typographicQuotes = false;  // /Q
  uint32_t tabSize = 4;            // /T
  uint32_t width = 0;              // /W; 0: no wrapping
};

// Sets in layout what a switch shapes, with the value its reader took from
// it and judged; a switch that shapes none leaves layout as it was.
constexpr void ApplyLayoutSwitch(VatixSwitch id, uint32_t value, LineLayout& layout) {
  switch (id) {
    case VatixSwitch::kHideAttributions:
      layout.hideAttributions = true;
      break;
    case VatixSwitch::kNoConversion:
      layout.noConversion = true;
      break;
    case VatixSwitch::kTypographicQuotes:
      layout.typographicQuotes = true;
      break;
    case VatixSwitch::kTabSize:
      layout.tabSize = value;
      break;
    case VatixSwitch::kWidth:
      layout.width = value;
      break;
    default:
      break;
  }
}

}  // namespace velmora::vatix
