#include "platform/os.h"

namespace velmora::vatix::os {

// The process heap keeps freed blocks of the sizes Vatix uses already.
void KeepFreedMemory() {}

}  // namespace velmora::vatix::os
