#include <errno.h>
#include <sys/stat.h>

#include "platform/os.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/os_file.h"
#include "platform/posix/resolve_path.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

bool IdentifyName(const char16_t* name, FileIdentity* out, uint32_t* error) {
  // A true name is taken as it stands; only another is matched to the
  // file system's spelling.
  struct stat st;
  if (stat(ToSystemBytes(name).c_str(), &st) == 0) {
    *out = IdentityOfStatus(st);
    return true;
  }
  const std::optional<std::string> path = ResolvePath(name, true);
  if (!path || stat(path->c_str(), &st) != 0) {
    *error = uint32_t(errno);
    return false;
  }
  *out = IdentityOfStatus(st);
  return true;
}

bool IdentifyFile(OsFile* file, FileIdentity* out) {
  struct stat st;
  if (fstat(file->fd.get(), &st) != 0) return false;
  *out = IdentityOfStatus(st);
  return true;
}

}  // namespace velmora::vatix::os
