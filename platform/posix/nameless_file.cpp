#include "platform/posix/nameless_file.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/posix/private_folder.h"

namespace velmora::vatix::os {

namespace {

std::string TempBase() {
  const char* base = getenv("TMPDIR");
  return base && base[0] == '/' ? base : "/tmp";
}

// Holds back the signals that end a program from a terminal or a service
// manager while the copy has a name, so that none can leave it behind.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

}  // namespace

FileDescriptor OpenNameless(uint32_t* error) {
  const std::string base = TempBase();
  FileDescriptor fd(open(base.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fd) return fd;
  if (errno != EOPNOTSUPP && errno != EISDIR) {
    *error = uint32_t(errno);
    return {};
  }
  // A kernel or file system without nameless files: a new private folder,
  // checked to be the one made (others may rename things in the folder
  // above it), and a new file in it, whose names go again at once.
  const HeldSignals held;
  std::string folder = base + "/vatix-XXXXXX";
  if (!mkdtemp(folder.data())) {
    *error = uint32_t(errno);
    return {};
  }
  const FileDescriptor opened = OpenPrivateFolder(folder, error);
  if (opened) fd = OpenUnnamedIn(opened.get(), "input", error);
  rmdir(folder.c_str());
  return fd;
}

}  // namespace velmora::vatix::os
