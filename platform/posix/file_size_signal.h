// Writing past a file-size limit as a failure rather than the end of the
// program.
#pragma once

#include <signal.h>

namespace velmora::vatix::os {

// Ignores the signal a file-size limit sends, for one scope: a write past
// the limit then fails with EFBIG, which the writer reports, instead of
// ending the program with its file left behind or half written.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &saved_);
  }
  ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &saved_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction saved_ = {};
};

}  // namespace velmora::vatix::os
