// A new file that only this user can open and that has no name in the file
// system, so that nothing of it stays behind however the program ends.
#pragma once

#include <cstdint>

#include "platform/posix/file_descriptor.h"

namespace velmora::vatix::os {

// The file, open to read and write, in $TMPDIR or /tmp; an empty descriptor
// with the system's error code on failure.
FileDescriptor OpenNameless(uint32_t* error);

}  // namespace velmora::vatix::os
