// Writing a whole block to a descriptor.
#pragma once

#include <cstddef>

namespace velmora::vatix::os {

// Writes all size bytes, going on after a signal interrupts the write.
// False, with errno set, when a write fails; a write past a file-size limit
// fails so too (EFBIG), as to a full disk, instead of ending the program
// with its file left behind or half written.
bool WriteAll(int fd, const void* bytes, size_t size);

}  // namespace velmora::vatix::os
