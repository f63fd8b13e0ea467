// Another process that holds the per-user store's lock for as long as the
// object lives, as a process stuck in the middle of a pick does.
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
#else
#include <windows.h>

#include "platform/platform.h"

namespace velmora::vatix::test {

// A thread stands for the other process: the lock belongs to the thread
// that took it, and every other thread waits for it.
class StoreLockHolder {
 public:
  StoreLockHolder()
      : ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    thread_ = CreateThread(nullptr, 0, Hold, this, 0, nullptr);
    if (thread_) WaitForSingleObject(ready_, INFINITE);
  }
  ~StoreLockHolder() {
    Release();
    // What the system closes when a process that crashed ends.
    if (store_) Platform().storeClose(store_);
    CloseHandle(ready_);
    CloseHandle(release_);
  }
  StoreLockHolder(const StoreLockHolder&) = delete;
  StoreLockHolder& operator=(const StoreLockHolder&) = delete;

  bool held() const { return held_; }

  // Closes the store, and with it the lock.
  void Release() { End(true); }
  // Ends without letting go of the lock, as a process that crashes.
  void Abandon() { End(false); }

 private:
  static DWORD WINAPI Hold(void* context) {
    auto* self = static_cast<StoreLockHolder*>(context);
    self->store_ = Platform().storeOpen();
    self->held_ = self->store_ != nullptr;
    SetEvent(self->ready_);
    WaitForSingleObject(self->release_, INFINITE);
    if (self->close_) {
      Platform().storeClose(self->store_);
      self->store_ = nullptr;
    }
    return 0;
  }
  void End(bool close) {
    if (!thread_) return;
    close_ = close;
    SetEvent(release_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }

  HANDLE ready_, release_, thread_ = nullptr;
  OsStore* store_ = nullptr;
  bool held_ = false, close_ = true;
};

}  // namespace velmora::vatix::test
#endif
