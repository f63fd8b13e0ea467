// Where a bare vatix looks for sayings: the user's own collection, else the
// one installed with the program.
#pragma once

#include <string>
#include <vector>

namespace velmora::vatix {

// The folders of the default collection, in the order they are tried:
// $XDG_DATA_HOME/vatix/ ($HOME/.local/share/vatix/ when that is not set to
// a full name), then the installation's share/vatix/ seen from the program.
std::vector<std::u16string> DefaultCollectionFolders();

// The first of those folders that holds a sayings file; false, with a hint
// saying where to put one, when none does.
bool FindDefaultCollection(std::u16string& folder, std::u16string& hint);

}  // namespace velmora::vatix
