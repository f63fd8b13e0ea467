// Owners for the handles the platform hands out.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace velmora::vatix {

struct FileCloser {
  void operator()(OsFile* file) const { Platform().closeFile(file); }
};
struct StoreCloser {
  void operator()(OsStore* store) const { Platform().storeClose(store); }
};
struct LibraryCloser {
  void operator()(OsLibrary* library) const { Platform().closeLibrary(library); }
};
struct BlockReleaser {
  void operator()(void* block) const { Platform().release(block); }
};

struct MappingReleaser {
  size_t size = 0;
  void operator()(void* block) const { Platform().unmapLargePages(block, size); }
};

using UniqueFile = std::unique_ptr<OsFile, FileCloser>;
using UniqueStore = std::unique_ptr<OsStore, StoreCloser>;
using UniqueLibrary = std::unique_ptr<OsLibrary, LibraryCloser>;
using UniqueBlock = std::unique_ptr<uint8_t, BlockReleaser>;
using UniqueMapping = std::unique_ptr<void, MappingReleaser>;

// A block of memory from the platform; empty when none can be had.
inline UniqueBlock AllocateBlock(size_t bytes) {
  return UniqueBlock(static_cast<uint8_t*>(Platform().allocate(bytes)));
}

// Memory in large pages where the system gives them (see
// PlatformOps::mapLargePages); empty when none can be had.
inline UniqueMapping MapLargePages(size_t bytes) {
  return UniqueMapping(Platform().mapLargePages(bytes), MappingReleaser{bytes});
}

}  // namespace velmora::vatix
