// --match: every saying of the named files and folders that a pattern
// matches, read once per file as a pick reads it: a fortune collection
// through its converted copy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "abi/line_layout.h"
#include "host/base/exit_status.h"
#include "host/cli/choice_options.h"
#include "platform/text_pattern.h"

namespace velmora::vatix {

// Shows one matching line: the file's name as the user gave it (a folder's
// file joined to it), whether it is the file's first match, the line's
// number and text. False stops the match (the output failed).
using MatchShower = std::function<bool(const std::u16string& file, bool firstInFile,
                                       uint32_t number, std::u16string_view line)>;

// The program's arguments split for a match: the plugin's switches, which
// format what is shown, and the names of files and folders to search.
struct MatchArguments {
  std::vector<std::u16string> switches;
  std::vector<std::u16string> names;
  int codePageIndex = 0;  // the --code-page given, else the system's
  // As the switches lay out a pick on this standard output; their values
  // are read, not checked: the plugin judges them.
  LineLayout layout;
  // Without one, every file is a sayings file.
  CollectionConverter convert = nullptr;
};

// Splits arguments; with no name, takes the variable VATIX or the default
// collection as a pick does. False, with the host's message, for standard
// input or a list file, which a match does not read, or no collection.
bool SplitMatchArguments(const std::vector<std::u16string>& arguments, MatchArguments& split,
                         std::u16string& error);

// Searches each name in turn, a folder's sayings files in the order of their
// names. Gives, as grep does, kSuccess when a saying matched, kFailure when
// none did, or kUnreadable when a file or folder could not be read (the
// others are still searched) or show failed.
ExitStatus MatchSayings(const MatchArguments& split, const TextPattern& pattern,
                        const MatchShower& show,
                        const std::function<void(std::u16string_view message)>& fail);

}  // namespace velmora::vatix
