// A file's identity as the system's status of it gives it. (The store's
// own record of its file, store_file.h, is another type: named apart, so
// that the two inline functions are never taken for one.)
#pragma once

#include <sys/stat.h>

#include "platform/platform.h"

namespace velmora::vatix::os {

inline ::velmora::vatix::FileIdentity IdentityOfStatus(const struct stat& st) {
  return {.volume = uint64_t(st.st_dev),
          .fileId = uint64_t(st.st_ino),
          .size = uint64_t(st.st_size),
          .modified = uint64_t(st.st_mtim.tv_sec) * 1000000000u + uint64_t(st.st_mtim.tv_nsec)};
}

}  // namespace velmora::vatix::os
