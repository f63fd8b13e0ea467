#include <malloc.h>

#include "platform/os.h"

namespace velmora::vatix::os {

// Blocks up to 4 MiB (the scan's buffer among them) come from the heap
// rather than mappings of their own, and up to 16 MiB of freed heap stays:
// unmapping the scan's buffer alone cost a quarter of a millisecond.
void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 16 << 20);
}

}  // namespace velmora::vatix::os
