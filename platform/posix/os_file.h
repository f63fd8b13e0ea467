// An open file of the platform table: a descriptor.
#pragma once

namespace velmora::vatix {

struct OsFile {
  int fd;
};

}  // namespace velmora::vatix
