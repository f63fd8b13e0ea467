// The switches of the command VATIX as the host knows them: the plugin's own
// slash forms, and the GNU options the program's command line takes for
// them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velmora::vatix {

struct CommandSwitch {
  std::u16string_view slash;      // the plugin's form, "/W"
  std::u16string_view valueName;  // "WIDTH"; empty for a switch without a value
  std::u16string_view longName;   // "width", for --width; empty when it has none
  char16_t letter;                // 'w', for -w; 0 when it has none
  std::u16string_view help;       // what it does, for --help
};

// Every switch the command reads, help switches included.
std::span<const CommandSwitch> CommandSwitches();

// Whether a piece of a word, between two "/", reads as one of the switches
// (in any letter case): a switch without a value spelled whole, or a switch
// with a value followed by nothing, ":", "=" or a digit. "B" and "N5" do,
// "bin" and "nosuch" do not.
bool IsSwitchPiece(std::u16string_view piece);

}  // namespace velmora::vatix
