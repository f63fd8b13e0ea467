// Standard input replaced, for the life of the object, by a pipe that holds
// the given bytes and then ends, as in "printf ... | vatix -"; the
// program's own standard input comes back afterwards.
#pragma once

#ifndef _WIN32
#include <unistd.h>

#include <string_view>

namespace velmora::vatix::test {

class PipedInput {
 public:
  // The bytes must fit in a pipe's buffer (64 KiB on Linux).
  explicit PipedInput(std::string_view bytes) : before_(dup(STDIN_FILENO)) {
    int ends[2];
    if (pipe(ends) != 0) return;
    ok_ = write(ends[1], bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
          dup2(ends[0], STDIN_FILENO) == STDIN_FILENO;
    close(ends[0]);
    close(ends[1]);
  }
  ~PipedInput() {
    dup2(before_, STDIN_FILENO);
    close(before_);
  }
  PipedInput(const PipedInput&) = delete;
  PipedInput& operator=(const PipedInput&) = delete;

  bool ok() const { return ok_ && before_ >= 0; }

 private:
  int before_;
  bool ok_ = false;
};

}  // namespace velmora::vatix::test
#endif
