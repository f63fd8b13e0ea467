#include <sys/stat.h>
#include <unistd.h>

#include "platform/os.h"
#include "platform/posix/os_file.h"

namespace velmora::vatix::os {

// The same regular file, by whatever name it was opened: device and inode.
bool IsStandardOutput(OsFile* file) {
  struct stat opened, output;
  return fstat(file->fd.get(), &opened) == 0 && fstat(STDOUT_FILENO, &output) == 0 &&
         S_ISREG(opened.st_mode) && opened.st_dev == output.st_dev &&
         opened.st_ino == output.st_ino;
}

}  // namespace velmora::vatix::os
