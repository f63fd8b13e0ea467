// Folders among the program's arguments, and the default collection when
// nothing names a file: each becomes one of its sayings files before the
// arguments reach VATIX.
#pragma once

#include <string>
#include <vector>

namespace velmora::vatix {

// Replaces every argument that names a folder with a sayings file of it;
// with no argument naming a file, takes a folder named by the variable VATIX
// the same way, and, without the variable and without standard input to
// read, a file of the default collection. Gives 0, or the exit status with
// the host's message in error: where there is no default collection, the
// message says where to put a sayings file, unless the arguments ask for
// VATIX's help, which needs no file.
int ChooseCollectionFiles(std::vector<std::u16string>& arguments, std::u16string& error);

}  // namespace velmora::vatix
