/*
 * Loops on write until every byte is out and retries after EINTR. A guard ignores SIGXFSZ for the
 * length of the loop, so a write past the file-size limit fails with an error instead of ending
 * the process.
 */
#include "platform/posix/write_all.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

namespace velmora::vatix::os {

namespace {

// Ignores the signal a file-size limit sends, for one scope.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    // The old action is saved so that the destructor can put it back.
    sigaction(SIGXFSZ, &ignore, &saved_);
  }
  ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &saved_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction saved_ = {};
};

}  // namespace

bool WriteAll(int fd, const void* bytes, size_t size) {
  const FileSizeSignalIgnored ignored;
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes also ends the loop, so it cannot spin.
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace velmora::vatix::os
