// "@LIST" among the program's arguments: a list file that cannot be read is
// answered in the user's words before the plugin would name "@LIST" as a
// file it cannot open.
#pragma once

#include <string>
#include <vector>

#include "host/base/exit_status.h"

namespace velmora::vatix {

// kSuccess when every "@LIST" names a list file that opens (or a file of
// that very name exists, which the plugin reads instead); else kUnreadable,
// as for a file, with the host's message in error.
ExitStatus CheckListArguments(const std::vector<std::u16string>& arguments, std::u16string& error);

}  // namespace velmora::vatix
