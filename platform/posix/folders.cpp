#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "platform/os.h"
#include "platform/posix/resolve_path.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

bool ListFolder(const char16_t* folder, void (*visit)(const FolderEntry& entry, void* context),
                void* context, uint32_t* error) {
  const std::optional<std::string> path = ResolvePath(folder);
  struct CloseDir {
    void operator()(DIR* dir) const { closedir(dir); }
  };
  const std::unique_ptr<DIR, CloseDir> dir(path ? opendir(path->c_str()) : nullptr);
  // A folder that may be read but not searched lists names that lead to
  // nothing: it cannot be read as a folder of files.
  struct stat self;
  if (!dir || fstatat(dirfd(dir.get()), ".", &self, 0) != 0) {
    *error = uint32_t(errno);
    return false;
  }
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Followed, so that a link stands for the file it leads to.
    struct stat st;
    const bool found = fstatat(dirfd(dir.get()), entry->d_name, &st, 0) == 0;
    const std::u16string wide = FromSystemBytes(name);
    const FolderEntry reported = {
        .name = wide.c_str(),
        .isRegularFile = found && S_ISREG(st.st_mode),
        .isHidden = false,
        .size = found ? uint64_t(st.st_size) : 0,
        .volume = found ? uint64_t(st.st_dev) : 0,
        .fileId = found ? uint64_t(st.st_ino) : 0,
    };
    visit(reported, context);
    errno = 0;
  }
  if (errno != 0) {
    *error = uint32_t(errno);
    return false;
  }
  return true;
}

}  // namespace velmora::vatix::os
