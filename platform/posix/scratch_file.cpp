#include "platform/scratch_file.h"

#include <errno.h>
#include <unistd.h>

#include <string>

#include "platform/posix/nameless_file.h"
#include "platform/utf.h"

namespace velmora::vatix {

ScratchFile::~ScratchFile() {
  if (handle_ >= 0) close(int(handle_));
}

bool ScratchFile::Open(uint32_t* error) {
  const int fd = os::OpenNameless(error);
  if (fd < 0) return false;
  handle_ = fd;
  // The file has no name of its own; this one opens it anew, at its start.
  name_ = FromUtf8("/proc/self/fd/" + std::to_string(fd));
  return true;
}

bool ScratchFile::Hold(const void* bytes, size_t size, uint32_t* error) {
  const int fd = int(handle_);
  if (ftruncate(fd, 0) != 0) {
    *error = uint32_t(errno);
    return false;
  }
  for (size_t done = 0; done < size;) {
    const ssize_t n = pwrite(fd, static_cast<const char*>(bytes) + done, size - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *error = uint32_t(n < 0 ? errno : ENOSPC);
      return false;
    }
    done += size_t(n);
  }
  return true;
}

}  // namespace velmora::vatix
