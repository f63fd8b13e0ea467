// The GNU options the program's command line takes for the switches of the
// command VATIX, with their help.
#pragma once

#include <span>
#include <string_view>

#include "abi/vatix_switches.h"

namespace velmora::vatix {

struct SwitchOption {
  VatixSwitch id;                   // the switch it stands for, "/W"
  std::u16string_view longName;     // "width", for --width
  char16_t letter;                  // 'w', for -w; 0 when it has none
  std::u16string_view help;         // what it does, for --help
  std::u16string_view valueName{};  // "WIDTH", for --help, of a switch with a value
};

// The options, in the order --help lists them.
std::span<const SwitchOption> SwitchOptions();

}  // namespace velmora::vatix
