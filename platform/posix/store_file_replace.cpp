#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/os.h"
#include "platform/posix/store_file.h"
#include "platform/posix/utc_calendar.h"
#include "platform/posix/write_all.h"

namespace velmora::vatix::os {

namespace {

// A writer's temporary file is the store's name, this, and six letters or
// digits drawn at random, at least one of them a digit: a name that says
// what it is, and that no word, such as a copy named
// registry.reg.tmp-backup, ever takes.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr size_t kTemporaryLetters = 6;
constexpr std::string_view kLettersAndDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kTemporaryAttempts = 100;
// The permission bits a new store takes over from the old one: never write
// for the group or others, which would make it no store.
constexpr mode_t kKeptModeBits = S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH;
constexpr char kUnreadableSuffix[] = ".unreadable-";
constexpr int kKeepAsideAttempts = 100;
// A writer keeps its temporary file for as long as it holds the lock, a
// second or so; one this much older was left by a writer that was killed.
constexpr time_t kLeftoverSeconds = 600;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsTemporaryLetters(std::string_view letters) {
  return letters.size() == kTemporaryLetters &&
         letters.find_first_not_of(kLettersAndDigits) == std::string_view::npos &&
         std::any_of(letters.begin(), letters.end(), IsDigit);
}

// A temporary file of a writer: the store's name, the infix and the
// letters, exactly.
bool IsTemporaryName(std::string_view name) {
  const std::string_view stem = kStoreFileName;
  return name.starts_with(stem) && name.substr(stem.size()).starts_with(kTemporaryInfix) &&
         IsTemporaryLetters(name.substr(stem.size() + kTemporaryInfix.size()));
}

// Makes a new temporary file beside the file at path (mode 0600), and
// gives its name.
FileDescriptor MakeTemporary(const std::string& path, std::string* temporary) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    uint8_t random[kTemporaryLetters + 2];
    if (!RandomBytes(random, sizeof random)) return {};
    std::string letters;
    for (size_t i = 0; i < kTemporaryLetters; ++i) {
      letters += kLettersAndDigits[random[i] % kLettersAndDigits.size()];
    }
    if (!IsTemporaryLetters(letters)) {
      letters[random[kTemporaryLetters] % kTemporaryLetters] =
          char('0' + random[kTemporaryLetters + 1] % 10);
    }
    *temporary = path;
    temporary->append(kTemporaryInfix).append(letters);
    FileDescriptor fd(open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd || errno != EEXIST) return fd;
  }
  return {};
}

// Only the lock holder writes, but the lock binds only those who take it (a
// lock file deleted by hand lets a second writer in), so a temporary file is
// removed only once no live writer can still be writing it.
void RemoveLeftovers(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const time_t before = time(nullptr) - kLeftoverSeconds;
  while (const dirent* entry = readdir(dir)) {
    struct stat st;
    if (IsTemporaryName(entry->d_name) &&
        fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_mtime < before) {
      unlinkat(dirfd(dir), entry->d_name, 0);
    }
  }
  closedir(dir);
}

// Whether a rename over the old file waits for the new file's data to reach
// the disk: ext4 (and ext3) in its default mode, btrfs, and memory, which a
// power cut empties anyway. Elsewhere the data is flushed before the rename.
bool RenameOrdersData(int fd) {
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// Gives the file at path a second name beside it,
// registry.reg.unreadable-YYYYMMDD-HHMMSS (UTC, -2 and so on added when
// taken), which nothing of the plugin ever writes to or removes. True when
// it has one, or there is no file.
bool KeepAside(const std::string& path) {
  const UtcCalendar utc = UtcCalendarOf(time(nullptr));
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02u%02u%02u", utc.year, utc.month, utc.day,
                utc.hour, utc.minute, utc.second);
  const std::string aside = path + kUnreadableSuffix + stamp;
  for (int attempt = 1; attempt <= kKeepAsideAttempts; ++attempt) {
    const std::string name = attempt == 1 ? aside : aside + "-" + std::to_string(attempt);
    if (link(path.c_str(), name.c_str()) == 0 || errno == ENOENT) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// The identity of what is at path now; none when nothing is.
FileIdentity IdentityAt(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? IdentityOf(st) : FileIdentity{};
}

}  // namespace

bool ReplaceStoreFile(const std::string& path, const std::string& text, bool keepOld,
                      const FileIdentity& read) {
  const std::string folder = path.substr(0, path.rfind('/'));
  RemoveLeftovers(folder);
  // A file the user made read-only is not changed, and a link the user put
  // in its place is not broken by the rename (nor written through to a file
  // elsewhere, which no check of this folder covers).
  struct stat old;
  const bool hasOld = lstat(path.c_str(), &old) == 0;
  if (hasOld && (S_ISLNK(old.st_mode) || (old.st_mode & S_IWUSR) == 0)) return false;
  // A store the reader would refuse is not written: with other keys carried
  // through it can outgrow the limit, and the next pick would keep it aside.
  if (text.size() > kMaxStoreBytes) return false;
  std::string temporary;
  FileDescriptor fd = MakeTemporary(path, &temporary);
  if (!fd) return false;
  // No flush of the folder: a rename lost to a power cut costs the last
  // picks and leaves the old file, whole.
  const bool written = (!hasOld || fchmod(fd.get(), old.st_mode & kKeptModeBits) == 0) &&
                       WriteAll(fd.get(), text.data(), text.size()) &&
                       (RenameOrdersData(fd.get()) || fsync(fd.get()) == 0) && fd.Close();
  // A file put in the store's place since it was read (by hand, or by a
  // writer that did not wait for the lock) is kept like an unreadable one.
  keepOld = keepOld || IdentityAt(path) != read;
  if (!written || (keepOld && !KeepAside(path)) || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace velmora::vatix::os
