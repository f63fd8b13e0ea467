#include <errno.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/posix/posix.h"
#include "platform/utf.h"

namespace velmora::vatix::posix {

namespace {
int standardFds[3] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
}  // namespace

void* StdHandle(StdStream which) { return &standardFds[int(which)]; }

int HandleFd(void* handle) { return handle ? *static_cast<int*>(handle) : -1; }

bool IsConsole(void* handle) { return isatty(HandleFd(handle)) == 1; }

bool IsPipe(void* handle) {
  struct stat st;
  return fstat(HandleFd(handle), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

int ConsoleWidth() {
  winsize size;
  if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

bool WriteBytes(void* handle, const void* bytes, size_t size) {
  const int fd = HandleFd(handle);
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

bool WriteConsoleText(void* handle, const char16_t* text, size_t length) {
  const std::string bytes = ToUtf8(std::u16string_view(text, length));
  return WriteBytes(handle, bytes.data(), bytes.size());
}

// No message boxes here: the title and text go to standard output.
void ShowMessage(const char16_t* text, const char16_t* title) {
  std::u16string shown = title;
  shown += u"\n\n";
  shown += text;
  if (shown.back() != u'\n') shown += u'\n';
  WriteConsoleText(StdHandle(StdStream::kOutput), shown.data(), shown.size());
}

}  // namespace velmora::vatix::posix
