#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/os.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

namespace {

// The name of the file inside its private folder.
constexpr char kSavedInputName[] = "/input";

std::string TempBase() {
  const char* base = getenv("TMPDIR");
  return base && base[0] == '/' ? base : "/tmp";
}

bool CopyAll(int from, int to) {
  char block[65536];
  for (;;) {
    const ssize_t got = read(from, block, sizeof block);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t n = write(to, block + done, size_t(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += n;
    }
  }
}

}  // namespace

bool SaveStandardInput(char16_t* out, uint32_t capacity, uint32_t* error) {
  // mkdtemp makes the folder with mode 0700, and the file is new (O_EXCL):
  // no other user can read the input or put a file in its place.
  std::string folder = TempBase() + "/vatix-XXXXXX";
  if (!mkdtemp(folder.data())) {
    *error = uint32_t(errno);
    return false;
  }
  const std::string path = folder + kSavedInputName;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool saved = fd >= 0 && CopyAll(STDIN_FILENO, fd);
  if (fd >= 0 && close(fd) != 0) saved = false;
  const std::u16string name = FromSystemBytes(path);
  if (saved && name.size() >= capacity) {
    errno = ENAMETOOLONG;
    saved = false;
  }
  if (!saved) {
    *error = uint32_t(errno);
    unlink(path.c_str());
    rmdir(folder.c_str());
    return false;
  }
  Copy16(out, capacity, name);
  return true;
}

void RemoveSavedInput(const char16_t* name) {
  const std::string path = ToSystemBytes(name);
  unlink(path.c_str());
  rmdir(path.substr(0, path.rfind('/')).c_str());
}

}  // namespace velmora::vatix::os
