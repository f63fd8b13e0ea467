#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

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
  // Read straight into the text, to the end however the reads fall: a
  // block on the stack would take fresh pages of it, for each call below
  // too.
  size_t held = 0;
  text->resize(size_t(st.st_size) + 1);
  for (;;) {
    const ssize_t n = read(fd.get(), text->data() + held, text->size() - held);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return StoreText::kRefused;
    if (n == 0) break;
    held += size_t(n);
    // It may have grown since it was measured.
    if (held > kMaxStoreBytes) return StoreText::kTooLarge;
    if (held == text->size()) text->resize(std::min(2 * held, kMaxStoreBytes + 1));
  }
  text->resize(held);
  return StoreText::kRead;
}

}  // namespace velmora::vatix::os
