/*
 * Finds the store's folder, reads the store file whole, and replaces it by writing a temporary
 * file beside it and renaming that over the old one. FileDescriptor closes the descriptor it owns
 * when destroyed or moved over, so each early return closes its file. ReplaceStoreFile flushes the
 * data before the rename and the folder after it.
 */
#include "platform/posix/store_files.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::vatix::os {

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// Makes every missing folder of path, each private to the user.
bool MakeFolders(const std::string& path) {
  // The search starts past the leading slash. For "/a/b" it makes "/a", then "/a/b" once slash is
  // npos, since substr then takes the whole path.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat st;
  // A file already standing at the path also gives EEXIST, so only this check tells that it is a
  // folder.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    // A write of zero bytes counts as failure, so the loop cannot spin forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Without this guard, a self-move would close its own descriptor and keep the closed number.
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) close(fd_);
}

std::string StoreFolder() {
  const char* state = getenv("XDG_STATE_HOME");
  std::string base;
  if (IsAbsolute(state)) {
    base = state;
  } else {
    const char* home = getenv("HOME");
    if (!IsAbsolute(home)) return {};
    base = std::string(home) + "/.local/state";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // With base "/" this gives "/vatix", not "//vatix".
  const std::string folder = (base == "/" ? "" : base) + "/vatix";
  // A store that cannot be written back is no store: the pick then keeps
  // no history rather than one that silently stops growing.
  if (!MakeFolders(folder) || access(folder.c_str(), W_OK | X_OK) != 0) return {};
  return folder;
}

bool ReadStoreText(const std::string& path, std::string* text) {
  text->clear();
  const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  // A missing file counts as an empty store and returns true. Any other failure to open returns
  // false.
  if (!fd) return errno == ENOENT;
  struct stat st;
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  char block[16384];
  for (;;) {
    const ssize_t n = read(fd.get(), block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text->append(block, size_t(n));
  }
}

bool ReplaceStoreFile(const std::string& path, const std::string& text) {
  const std::string folder = path.substr(0, path.rfind('/'));
  std::string temporary = path + ".XXXXXX";
  // mkostemp fills the six X's in place, which is why the string's own buffer is passed.
  const FileDescriptor fd(mkostemp(temporary.data(), O_CLOEXEC));  // mode 0600
  if (!fd) return false;
  // Flushing before the rename keeps the store's name from ever pointing at data that has not
  // reached the disk.
  if (!WriteAll(fd.get(), text) || fsync(fd.get()) != 0 ||
      rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  // The rename itself lasts only once the folder is on disk too.
  const FileDescriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) fsync(dir.get());
  return true;
}

}  // namespace velmora::vatix::os
