/*
 * Moving hands the descriptor over and leaves the source at -1, so only one owner closes it.
 */
#include "platform/posix/file_descriptor.h"

#include <unistd.h>

namespace velmora::vatix::os {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileDescriptor::~FileDescriptor() { Close(); }

bool FileDescriptor::Close() {
  if (fd_ < 0) return true;
  const int fd = fd_;
  // Cleared before close, so even a failed close is never repeated by the destructor.
  fd_ = -1;
  return close(fd) == 0;
}

}  // namespace velmora::vatix::os
