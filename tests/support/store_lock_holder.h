// Another process that holds the per-user store's lock (natively) for as
// long as the object lives, as a process stuck in the middle of a pick does.
#pragma once

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.h"

namespace velmora::vatix::test {

class StoreLockHolder {
 public:
  StoreLockHolder() {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      OsStore* store = Platform().storeOpen();
      (void)!write(ready[1], store ? "1" : "0", 1);
      pause();
      _exit(0);
    }
    char byte = 0;
    held_ = pid_ > 0 && read(ready[0], &byte, 1) == 1 && byte == '1';
    close(ready[0]);
    close(ready[1]);
  }
  ~StoreLockHolder() { Release(); }
  StoreLockHolder(const StoreLockHolder&) = delete;
  StoreLockHolder& operator=(const StoreLockHolder&) = delete;

  // Whether the other process opened the store and holds its lock.
  bool held() const { return held_; }

  // Ends the other process, and with it the lock.
  void Release() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace velmora::vatix::test
#endif
