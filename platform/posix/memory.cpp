#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>

#include "platform/os.h"

namespace velmora::vatix::os {

namespace {

// The large page of x86-64: it backs only a range that starts at a
// multiple of its size.
constexpr uintptr_t kLargePage = 2 << 20;

size_t InLargePages(size_t size) { return (size + kLargePage - 1) & ~(kLargePage - 1); }

}  // namespace

// Blocks up to 4 MiB (the scan's buffer among them) come from the heap
// rather than mappings of their own, and up to 16 MiB of freed heap stays:
// unmapping the scan's buffer alone cost a quarter of a millisecond.
void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 16 << 20);
}

// The mapping is made a large page longer than asked and cut down to an
// aligned start. Where the system gives no large pages, the advice changes
// nothing and small pages back the memory.
void* MapLargePages(size_t size) {
  const size_t mapped = InLargePages(size);
  void* const block = mmap(nullptr, mapped + kLargePage, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(block);
  const uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
  if (aligned > start) munmap(block, aligned - start);
  const uintptr_t end = start + mapped + kLargePage;
  if (aligned + mapped < end)
    munmap(reinterpret_cast<void*>(aligned + mapped), end - aligned - mapped);
  madvise(reinterpret_cast<void*>(aligned), mapped, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void UnmapLargePages(void* block, size_t size) {
  if (block) munmap(block, InLargePages(size));
}

}  // namespace velmora::vatix::os
