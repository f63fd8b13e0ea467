#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/os.h"
#include "platform/posix/os_file.h"
#include "platform/posix/resolve_path.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace os {

namespace {

// Windows file times count 100 ns from 1601; only "zero or not" matters.
uint64_t FileTime(const timespec& t) {
  if (t.tv_sec == 0 && t.tv_nsec == 0) return 0;
  return uint64_t(t.tv_sec) * 10000000u + uint64_t(t.tv_nsec) / 100u + 116444736000000000u;
}

// waitForWriter: a FIFO's open waits for a writer, as for any program that
// reads it to its end; else it opens at once.
OsFile* Open(const char16_t* name, bool waitForWriter, uint32_t* error) {
  const std::optional<std::string> path = ResolvePath(name);
  const int flags = O_RDONLY | O_CLOEXEC | (waitForWriter ? 0 : O_NONBLOCK);
  OsFile file{FileDescriptor(path ? open(path->c_str(), flags) : -1)};
  if (!file.fd) {
    *error = uint32_t(errno);
    return nullptr;
  }
  // The mode is read only when fstat has filled it in.
  struct stat st;
  const int fd = file.fd.get();
  const int refusal = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (refusal != 0) {
    *error = uint32_t(refusal);
    return nullptr;
  }
  if (!waitForWriter) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return new OsFile{std::move(file)};
}

}  // namespace

// Non-blocking, so that a FIFO without a writer opens and is then refused as
// no disk file instead of hanging the pick.
OsFile* OpenRead(const char16_t* name, uint32_t* error) { return Open(name, false, error); }

OsFile* OpenStream(const char16_t* name, uint32_t* error) { return Open(name, true, error); }

OsFile* OpenStandardInput(uint32_t* error) {
  OsFile file{FileDescriptor(fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0))};
  if (!file.fd) {
    *error = uint32_t(errno);
    return nullptr;
  }
  return new OsFile{std::move(file)};
}

bool ReadBlock(OsFile* file, void* buffer, uint32_t size, uint32_t* got, uint32_t* error) {
  uint32_t total = 0;
  while (total < size) {
    const ssize_t n = read(file->fd.get(), static_cast<char*>(buffer) + total, size - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = uint32_t(errno);
      *got = 0;
      return false;
    }
    if (n == 0) break;
    total += uint32_t(n);
  }
  *got = total;
  return true;
}

bool SeekFile(OsFile* file, uint64_t offset) {
  return lseek(file->fd.get(), off_t(offset), SEEK_SET) != off_t(-1);
}

bool FindHole(OsFile* file, uint64_t from, uint64_t* start, uint64_t* end) {
#if defined(SEEK_HOLE) && defined(SEEK_DATA)
  struct stat st;
  if (fstat(file->fd.get(), &st) != 0 || from >= uint64_t(st.st_size)) return false;
  // Looking for holes moves the file's position: it is put back after.
  const off_t position = lseek(file->fd.get(), 0, SEEK_CUR);
  if (position < 0) return false;
  const off_t hole = lseek(file->fd.get(), off_t(from), SEEK_HOLE);
  // The end of the file counts as a hole of its own.
  bool found = hole >= 0 && hole < st.st_size;
  if (found) {
    const off_t data = lseek(file->fd.get(), hole, SEEK_DATA);
    found = data >= 0 || errno == ENXIO;  // no data after it: a hole to the end
    *start = uint64_t(hole);
    *end = uint64_t(data >= 0 ? data : st.st_size);
  }
  return lseek(file->fd.get(), position, SEEK_SET) == position && found;
#else
  return false;
#endif
}

bool IsDiskFile(OsFile* file) {
  struct stat st;
  return fstat(file->fd.get(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileSize(OsFile* file, uint64_t* size) {
  struct stat st;
  if (fstat(file->fd.get(), &st) != 0) return false;
  *size = uint64_t(st.st_size);
  return true;
}

void CloseFile(OsFile* file) { delete file; }

bool ReadAttributes(const char16_t* name, FileAttributes* out) {
  struct stat st;
  const std::optional<std::string> path = ResolvePath(name);
  if (!path || stat(path->c_str(), &st) != 0) return false;
  out->isDirectory = S_ISDIR(st.st_mode);
  out->isDevice =
      S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
  out->isVirtual = false;
  out->creationTime = FileTime(st.st_ctim);
  out->lastWriteTime = FileTime(st.st_mtim);
  out->size = uint64_t(st.st_size);
  return true;
}

bool ExistsAsSpelled(const char16_t* name) {
  struct stat st;
  return lstat(ToSystemBytes(name).c_str(), &st) == 0;
}

}  // namespace os
}  // namespace velmora::vatix
