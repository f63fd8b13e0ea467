// "@LIST" among the program's arguments: a list file that cannot be read is
// answered in the user's words before the plugin would name "@LIST" as a
// file it cannot open.
#pragma once

#include <string>
#include <vector>

namespace velmora::vatix {

// The exit status for a list that cannot be read, as for a file.
inline constexpr int kUnreadableList = 2;

// 0 when every "@LIST" names a list file that opens (or a file of that very
// name exists, which the plugin reads instead); else kUnreadableList, with
// the host's message in error.
int CheckListArguments(const std::vector<std::u16string>& arguments, std::u16string& error);

}  // namespace velmora::vatix
