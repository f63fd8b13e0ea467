// The argument text the host hands to a command, made from the program's
// own arguments.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::vatix {

// Joins the arguments with single spaces; one that holds white space or a
// comma is put in double quotes. Where isExistingAbsolutePath is given
// (Linux), an argument it accepts, alone or after "@", is written in the
// drive form "Z:/..." so that the command does not take it for a switch.
std::u16string JoinArguments(
    const std::vector<std::u16string>& arguments,
    const std::function<bool(std::u16string_view path)>& isExistingAbsolutePath = nullptr);

}  // namespace velmora::vatix
