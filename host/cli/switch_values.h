// The values the command's options take, checked by the program with the
// limits the plugin applies to their switches, so that a mistake is named
// as the user typed it ("--width"), not as the switch it would become.
#pragma once

#include <string>
#include <string_view>

#include "abi/vatix_switches.h"

namespace velmora::vatix {

// True when the plugin takes value for the switch. Otherwise error says
// what the option, spelled as typed, needs: --width needs 0 or a number
// from 40 to 256, not "abc".
bool CheckSwitchValue(VatixSwitch id, std::u16string_view spelled, std::u16string_view value,
                      std::u16string& error);

}  // namespace velmora::vatix
