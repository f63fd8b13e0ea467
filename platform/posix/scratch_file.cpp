#include "platform/scratch_file.h"

#include <errno.h>
#include <unistd.h>

#include <string>

#include "platform/posix/nameless_file.h"
#include "platform/posix/write_all.h"
#include "platform/utf.h"

namespace velmora::vatix {

ScratchFile::~ScratchFile() {
  if (handle_ >= 0) close(int(handle_));
}

bool ScratchFile::Open(uint32_t* error) {
  os::FileDescriptor opened = os::OpenNameless(error);
  if (!opened) return false;
  const int fd = opened.Release();
  handle_ = fd;
  // The file has no name of its own; this one opens it anew, at its start.
  name_ = FromUtf8("/proc/self/fd/" + std::to_string(fd));
  return true;
}

bool ScratchFile::Hold(const void* bytes, size_t size, uint32_t* error) {
  const int fd = int(handle_);
  if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0 || !os::WriteAll(fd, bytes, size)) {
    *error = uint32_t(errno);
    return false;
  }
  return true;
}

}  // namespace velmora::vatix
