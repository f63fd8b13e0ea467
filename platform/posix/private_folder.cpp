#include "platform/posix/private_folder.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/own_user.h"

namespace velmora::vatix::os {

FileDescriptor OpenPrivateFolder(const std::string& path, uint32_t* error) {
  // Opened once and checked through the descriptor: a name swapped for a
  // link, or for someone else's folder, after the check would not count.
  FileDescriptor fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat folder;
  if (!fd || fstat(fd.get(), &folder) != 0) {
    *error = uint32_t(errno);
    return {};
  }
  if (folder.st_uid != OwnUser() || (folder.st_mode & 07777) != 0700) {
    *error = EACCES;
    return {};
  }
  return fd;
}

FileDescriptor OpenUnnamedIn(int folder, const char* name, uint32_t* error) {
  FileDescriptor fd(openat(folder, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) {
    // What stands under the name is not this file: it stays.
    *error = uint32_t(errno);
    return {};
  }
  unlinkat(folder, name, 0);
  return fd;
}

}  // namespace velmora::vatix::os
