// Windows names as POSIX paths, for the files of the POSIX side that open
// or look at a file by name.
#pragma once

#include <optional>
#include <string>

namespace velmora::vatix::os {

// Turns a name as Windows programs write it ("Z:\dir\FILE.TXT") into a
// POSIX path. A full name the file system spells so stays as it is; any
// other takes, component by component, the spelling of the one entry that
// matches without regard to letter case. Where several entries match, the
// one spelled exactly as given wins if spellingDecides; otherwise the name
// is ambiguous: nullopt, with errno set.
std::optional<std::string> ResolvePath(const char16_t* name, bool spellingDecides = false);

}  // namespace velmora::vatix::os
