// An open file of the platform table: a descriptor.
#pragma once

#include "platform/posix/file_descriptor.h"

namespace velmora::vatix {

struct OsFile {
  os::FileDescriptor fd;
};

}  // namespace velmora::vatix
