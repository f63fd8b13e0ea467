#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/os.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/nameless_file.h"
#include "platform/posix/os_file.h"
#include "platform/posix/write_all.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

namespace {

// What the copy opens as once it stands as standard input.
constexpr char16_t kSavedInputName[] = u"/dev/stdin";

// Copies standard input to the file to, as much of it as keep lets through.
// False, with errno set, when a read or a write fails, a write past a
// file-size limit too.
bool CopyInput(int to, InputKeeper keep, void* context) {
  uint8_t block[kInputReadSize];
  for (bool last = false; !last;) {
    const ssize_t got = read(STDIN_FILENO, block, sizeof block);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (!WriteAll(to, block, keep(context, block, size_t(got), &last))) return false;
  }
  return true;
}

}  // namespace

bool SaveStandardInput(InputKeeper keep, void* context, char16_t* out, uint32_t capacity,
                       uint32_t* error) {
  const FileDescriptor fd = OpenNameless(error);
  if (!fd) return false;
  // In standard input's place the copy opens again by a name of its own
  // (the pick reads it from its own position), and IsSavedInput knows it.
  const bool saved =
      CopyInput(fd.get(), keep, context) && dup2(fd.get(), STDIN_FILENO) == STDIN_FILENO;
  if (!saved) *error = uint32_t(errno);
  if (saved) Copy16(out, capacity, kSavedInputName);
  return saved;
}

// The copy has no name: the system frees it when the program ends.
void RemoveSavedInput(const char16_t*) {}

// A regular file without a name that is the program's standard input is
// what SaveStandardInput leaves; a file with a name given as standard
// input (vatix sayings.txt < sayings.txt) is picked from under its name.
bool IsSavedInput(OsFile* file) {
  struct stat opened, input;
  return fstat(file->fd.get(), &opened) == 0 && fstat(STDIN_FILENO, &input) == 0 &&
         S_ISREG(opened.st_mode) && opened.st_nlink == 0 && opened.st_dev == input.st_dev &&
         opened.st_ino == input.st_ino;
}

}  // namespace velmora::vatix::os
