// The names among the program's arguments, and the default collection when
// nothing names a file: the file to pick from is chosen among them before
// the arguments reach VATIX.
#pragma once

#include <string>
#include <vector>

#include "host/base/exit_status.h"
#include "host/cli/choice_options.h"
#include "host/cli/host_pick.h"

namespace velmora::vatix {

// What is left to do after the choice.
struct CollectionChoice {
  HostPick pick;           // to record once the plugin has shown its line
  std::u16string listing;  // for --files: written instead of a pick
};

// Replaces the names among the arguments (files, folders, @lists, shares)
// with the one file chosen among them, as fortune chooses; with no name,
// takes the variable VATIX the same way, and, without the variable and
// without standard input to read, the default collection. A collection, or
// a pick among sayings of a length, is picked by the host, and the plugin
// shown the chosen line by its number. Gives kSuccess, or the exit status
// with the host's message in error: where there is no default collection, the
// message says where to put a sayings file, unless the arguments ask for
// VATIX's help, which needs no file.
ExitStatus ChooseCollectionFiles(std::vector<std::u16string>& arguments,
                                 const ChoiceOptions& options, CollectionChoice& choice,
                                 std::u16string& error);

}  // namespace velmora::vatix
