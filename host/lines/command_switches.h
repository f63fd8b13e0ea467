// The switches of the command VATIX as the host knows them: the GNU options
// the program's command line takes for them, and telling them from paths.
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

// Whether a piece of a word, between two "/", reads as one of the switches
// (in any letter case): a switch without a value spelled whole, or a switch
// with a value followed by nothing, ":", "=" or a digit. "B" and "N5" do,
// "bin" and "nosuch" do not.
bool IsSwitchPiece(std::u16string_view piece);

}  // namespace velmora::vatix
