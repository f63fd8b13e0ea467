#include <errno.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/os.h"
#include "platform/posix/write_all.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

namespace {

// The file descriptor behind a standard handle.
int HandleFd(void* handle) { return handle ? int(reinterpret_cast<uintptr_t>(handle) - 1) : -1; }

}  // namespace

// A standard handle is its descriptor plus one, so that it is never null
// and compares equal in the host and in the plugin, which each carry their
// own copy of this code.
void* StdHandle(StdStream which) {
  static constexpr int fds[3] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
  return reinterpret_cast<void*>(uintptr_t(fds[int(which)]) + 1);
}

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

// Output past a file-size limit fails as a write, as to a full disk.
bool WriteBytes(void* handle, const void* bytes, size_t size) {
  return WriteAll(HandleFd(handle), bytes, size);
}

bool WriteConsoleText(void* handle, const char16_t* text, size_t length) {
  const std::string bytes = ToUtf8(std::u16string_view(text, length));
  return WriteBytes(handle, bytes.data(), bytes.size());
}

bool ReadLine(void* handle, char16_t* out, uint32_t capacity, size_t* length) {
  const int fd = HandleFd(handle);
  std::string line;
  char c;
  ssize_t n = 1;
  // Byte by byte, so that nothing after the line is taken from the input.
  while (line.size() < kMostLineBytesPerUnit * size_t(capacity) &&
         ((n = read(fd, &c, 1)) == 1 || (n < 0 && errno == EINTR))) {
    if (n < 0) continue;
    if (c == '\n') break;
    line += c;
  }
  if (n <= 0 && line.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::u16string text = FromSystemBytes(line);
  *length = text.size();
  Copy16(out, capacity, text);
  return true;
}

}  // namespace velmora::vatix::os
