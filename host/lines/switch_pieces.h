// Telling the switches of the command VATIX from the folders of a path.
#pragma once

#include <string_view>

namespace velmora::vatix {

// Whether a piece of a word, between two "/", reads as one of the switches
// (in any letter case): a switch without a value spelled whole, or a switch
// with a value followed by nothing, ":", "=" or a digit. "B" and "N5" do,
// "bin" and "nosuch" do not.
bool IsSwitchPiece(std::u16string_view piece);

}  // namespace velmora::vatix
