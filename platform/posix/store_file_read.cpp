#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/posix/store_file.h"

namespace velmora::vatix::os {

StoreText ReadStoreText(const std::string& path, std::string* text, FileIdentity* identity) {
  text->clear();
  *identity = {};
  const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) return errno == ENOENT ? StoreText::kMissing : StoreText::kRefused;
  struct stat st;
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !IsPrivate(st)) {
    return StoreText::kRefused;
  }
  *identity = IdentityOf(st);
  if (uint64_t(st.st_size) > kMaxStoreBytes) return StoreText::kTooLarge;
  text->reserve(size_t(st.st_size));
  char block[16384];
  for (;;) {
    const ssize_t n = read(fd.get(), block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return StoreText::kRefused;
    if (n == 0) return StoreText::kRead;
    // It may have grown since it was measured.
    if (text->size() + size_t(n) > kMaxStoreBytes) return StoreText::kTooLarge;
    text->append(block, size_t(n));
  }
}

}  // namespace velmora::vatix::os
