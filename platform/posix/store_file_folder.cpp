#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/posix/own_user.h"
#include "platform/posix/store_file.h"

namespace velmora::vatix::os {

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// Whether path is a private folder of the user's: the folder itself, not
// only where it leads, for a link in its place is its owner's choice of
// folder, so it must be the user's own.
bool IsOwnFolder(const std::string& path) {
  struct stat itself, st;
  return lstat(path.c_str(), &itself) == 0 && itself.st_uid == OwnUser() &&
         stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && IsPrivate(st);
}

// Makes every missing folder of path, each private to the user; the folder
// is there already at every run but the first.
bool MakeFolders(const std::string& path) {
  if (IsOwnFolder(path)) return true;
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return IsOwnFolder(path);
}

}  // namespace

bool IsPrivate(const struct stat& st) {
  return st.st_uid == OwnUser() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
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
  const std::string folder = (base == "/" ? "" : base) + "/vatix";
  // A store that cannot be written back is no store: the pick then keeps
  // no history rather than one that silently stops growing.
  if (!MakeFolders(folder) || access(folder.c_str(), W_OK | X_OK) != 0) return {};
  return folder;
}

}  // namespace velmora::vatix::os
