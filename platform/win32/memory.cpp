#include <windows.h>

#include "platform/os.h"

namespace velmora::vatix::os {

// The process heap keeps freed blocks of the sizes Vatix uses already.
void KeepFreedMemory() {}

// Large pages need a privilege that users are not given: the memory comes
// in small pages, committed and zeroed.
void* MapLargePages(size_t size) {
  return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapLargePages(void* block, size_t) {
  if (block) VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace velmora::vatix::os
