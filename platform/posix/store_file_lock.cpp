#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>

#include "platform/posix/store_file.h"

namespace velmora::vatix::os {

namespace {

// A pick holds the lock for milliseconds; a holder that keeps it longer is
// stuck, and the pick goes on without the store instead of hanging.
constexpr int kLockAttempts = 500;
constexpr long kLockPauseNs = 10'000'000;

}  // namespace

FileDescriptor LockStore(const std::string& folder) {
  // A lock file of its own, since the store file is replaced on every write
  // and a lock on it would be left on the old file.
  const std::string path = folder + "/" + kStoreFileName + ".lock";
  FileDescriptor fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  struct stat st;
  if (!fd || fstat(fd.get(), &st) != 0 || !IsPrivate(st)) return {};
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0) return fd;
    if (errno != EWOULDBLOCK && errno != EINTR) return {};
    const timespec pause = {0, kLockPauseNs};
    nanosleep(&pause, nullptr);
  }
  return {};
}

}  // namespace velmora::vatix::os
