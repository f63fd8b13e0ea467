// A file's identity as the system's status of it gives it.
#pragma once

#include <sys/stat.h>

#include "platform/platform.h"

namespace velmora::vatix::os {

inline FileIdentity IdentityOf(const struct stat& st) {
  return {.volume = uint64_t(st.st_dev),
          .fileId = uint64_t(st.st_ino),
          .size = uint64_t(st.st_size),
          .modified = uint64_t(st.st_mtim.tv_sec) * 1000000000u + uint64_t(st.st_mtim.tv_nsec)};
}

}  // namespace velmora::vatix::os
