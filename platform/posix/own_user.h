// The user this process acts for.
#pragma once

#include <sys/types.h>
#include <unistd.h>

namespace velmora::vatix::os {

// Asked of the system once: the checks of the store's and the cache's
// files ask it of each file, a folder's survey of dozens.
inline uid_t OwnUser() {
  static const uid_t user = geteuid();
  return user;
}

}  // namespace velmora::vatix::os
