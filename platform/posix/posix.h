// What the POSIX side of the platform shares among its own files.
#pragma once

#include <optional>
#include <string>

#include "platform/os.h"

namespace velmora::vatix::os {

// Turns a name as Windows programs write it ("Z:\dir\FILE.TXT") into a
// POSIX path. A full name the file system spells so stays as it is; any
// other takes, component by component, the spelling of the one entry that
// matches without regard to letter case. Where several entries match, the
// one spelled exactly as given wins if spellingDecides; otherwise the name
// is ambiguous: nullopt, with errno set.
std::optional<std::string> ResolvePath(const char16_t* name, bool spellingDecides = false);

// The file descriptor behind a standard handle.
int HandleFd(void* handle);

}  // namespace velmora::vatix::os
