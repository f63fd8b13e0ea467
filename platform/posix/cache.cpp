#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/os.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/os_file.h"
#include "platform/posix/own_user.h"
#include "platform/posix/private_folder.h"
#include "platform/posix/write_all.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

namespace {

// $XDG_CACHE_HOME/vatix, or ~/.cache/vatix when that is not a full name;
// empty without a home.
std::string CacheFolder() {
  const char* cache = getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/vatix";
  const char* home = getenv("HOME");
  if (!home || home[0] != '/') return {};
  return std::string(home) + "/.cache/vatix";
}

// The mark of a folder of caches (the Cache Directory Tagging rule), made
// in the folder when it is made: only a folder so marked is swept, so that
// a cache folder named to a folder of the user's own files loses none.
constexpr std::string_view kTagName = "CACHEDIR.TAG";
constexpr std::string_view kTagSignature = "Signature: 8a477f597d28d172789f06886806bc55";

void Mark(int folder) {
  const FileDescriptor tag(
      openat(folder, kTagName.data(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  const std::string text =
      std::string(kTagSignature) + "\n# This file is a cache directory tag created by vatix.\n";
  if (tag) WriteAll(tag.get(), text.data(), text.size());
}

// The cache folder, made when missing, opened when it is the user's own
// and private; -1 with the system's error code otherwise. Opened once for
// the run, and checked then: a pick surveys many files.
int CacheFolderDescriptor(uint32_t* error) {
  static FileDescriptor opened;
  static uint32_t failure = 0;
  static bool tried = false;
  if (!tried) {
    tried = true;
    const std::string folder = CacheFolder();
    if (!folder.empty()) opened = OpenPrivateFolder(folder, &failure);
    if (!folder.empty() && !opened && failure == ENOENT) {
      // The folder above is made as the XDG rules ask, private; one that
      // stands already is left as it is.
      mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
      const bool made = mkdir(folder.c_str(), 0700) == 0;
      opened = OpenPrivateFolder(folder, &failure);
      if (made && opened) Mark(opened.get());
    }
    if (folder.empty()) failure = ENOENT;
  }
  *error = failure;
  return opened.get();
}

// A plain name of the folder itself: no "/" in it, no "." or "..".
bool IsEntryName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Whether the folder's entry name is a regular file of the user's, not
// followed where it is a link.
bool IsOwnFile(int folder, const char* name, struct stat& st) {
  return fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
         st.st_uid == OwnUser();
}

bool IsMarked(int folder) {
  struct stat st;
  if (!IsOwnFile(folder, kTagName.data(), st) || (st.st_mode & 022) != 0) return false;
  const FileDescriptor tag(openat(folder, kTagName.data(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  char head[kTagSignature.size()];
  return tag && read(tag.get(), head, sizeof head) == ssize_t(sizeof head) &&
         std::string_view(head, sizeof head) == kTagSignature;
}

// The cache's folder for an entry's name, or -1 with the error: EINVAL for
// a name that is no plain entry of the folder.
int EntryFolder(const std::string& name, uint32_t* error) {
  if (!IsEntryName(name)) {
    *error = EINVAL;
    return -1;
  }
  return CacheFolderDescriptor(error);
}

// Whether the status that statResult reports is of an entry the cache may
// be read by: a regular file of the user's that no one else may change.
bool IsTrustedEntry(int statResult, const struct stat& st, uint32_t* error) {
  if (statResult != 0) {
    *error = uint32_t(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode) || st.st_uid != OwnUser() || (st.st_mode & 022) != 0) {
    *error = EACCES;
    return false;
  }
  return true;
}

uint64_t SecondsSince(const timespec& then, time_t now) {
  return now > then.tv_sec ? uint64_t(now - then.tv_sec) : 0;
}

}  // namespace

OsFile* CacheOpen(const char16_t* entry, uint32_t* error) {
  const std::string name = ToSystemBytes(entry);
  const int folder = EntryFolder(name, error);
  if (folder < 0) return nullptr;
  FileDescriptor fd(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    *error = uint32_t(errno);
    return nullptr;
  }
  // Checked through the descriptor: what was opened is what counts.
  struct stat st;
  if (!IsTrustedEntry(fstat(fd.get(), &st), st, error)) return nullptr;
  return new OsFile{std::move(fd)};
}

bool CacheIdentify(const char16_t* entry, FileIdentity* out, uint32_t* error) {
  const std::string name = ToSystemBytes(entry);
  const int folder = EntryFolder(name, error);
  struct stat st;
  if (folder < 0 ||
      !IsTrustedEntry(fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW), st, error)) {
    return false;
  }
  *out = IdentityOfStatus(st);
  return true;
}

bool CacheWrite(const char16_t* entry, const void* bytes, size_t size, uint32_t* error) {
  const std::string name = ToSystemBytes(entry);
  const int folder = EntryFolder(name, error);
  if (folder < 0) return false;
  // A name of this process's own, which a run that ended before renaming
  // may have left: it is taken over.
  const std::string temporary = "." + name + "." + std::to_string(getpid());
  unlinkat(folder, temporary.c_str(), 0);
  const FileDescriptor fd(openat(folder, temporary.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) {
    *error = uint32_t(errno);
    return false;
  }
  if (!WriteAll(fd.get(), bytes, size) ||
      renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    *error = uint32_t(errno);
    unlinkat(folder, temporary.c_str(), 0);
    return false;
  }
  return true;
}

bool CachePath(const char16_t* entry, char16_t* out, uint32_t capacity, uint32_t* error) {
  const std::string name = ToSystemBytes(entry);
  const std::u16string path = FromSystemBytes(CacheFolder() + "/" + name);
  if (!IsEntryName(name) || CacheFolder().empty() || path.size() >= capacity) {
    *error = ENAMETOOLONG;
    return false;
  }
  path.copy(out, path.size());
  out[path.size()] = 0;
  return true;
}

bool CacheList(void (*visit)(const CacheEntry& entry, void* context), void* context,
               uint32_t* error) {
  const int folder = CacheFolderDescriptor(error);
  if (folder < 0) return false;
  if (!IsMarked(folder)) {
    *error = EPERM;
    return false;
  }
  struct CloseDir {
    void operator()(DIR* dir) const { closedir(dir); }
  };
  // A descriptor of its own: the listing moves it on and closes it.
  const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::unique_ptr<DIR, CloseDir> dir(listed < 0 ? nullptr : fdopendir(listed));
  if (!dir) {
    *error = uint32_t(errno);
    if (listed >= 0) close(listed);
    return false;
  }
  const time_t now = time(nullptr);
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    struct stat st;
    if (IsEntryName(entry->d_name) && IsOwnFile(folder, entry->d_name, st)) {
      const std::u16string name = FromSystemBytes(entry->d_name);
      const uint64_t unchanged = SecondsSince(st.st_mtim, now);
      visit({.name = name.c_str(),
             .size = uint64_t(st.st_size),
             .unusedFor = std::min(unchanged, SecondsSince(st.st_atim, now)),
             .unchangedFor = unchanged},
            context);
    }
    errno = 0;
  }
  if (errno != 0) {
    *error = uint32_t(errno);
    return false;
  }
  return true;
}

bool CacheRemove(const char16_t* entry, uint32_t* error) {
  const std::string name = ToSystemBytes(entry);
  const int folder = EntryFolder(name, error);
  if (folder < 0) return false;
  struct stat st;
  if (!IsMarked(folder) || !IsOwnFile(folder, name.c_str(), st)) {
    *error = EACCES;
    return false;
  }
  if (unlinkat(folder, name.c_str(), 0) != 0) {
    *error = uint32_t(errno);
    return false;
  }
  return true;
}

}  // namespace velmora::vatix::os
