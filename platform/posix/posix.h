// What the POSIX side of the platform shares among its own files.
#pragma once

#include <string>

#include "platform/os.h"

namespace velmora::vatix::os {

// Turns a name as Windows programs write it ("Z:\dir\FILE.TXT") into a
// POSIX path, resolving each component without regard to letter case when
// no exact match exists.
std::string ResolvePath(const char16_t* name);

// The file descriptor behind a standard handle.
int HandleFd(void* handle);

}  // namespace velmora::vatix::os
