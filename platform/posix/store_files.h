// Where the store lives on disk, its lock, and reading and replacing it.
#pragma once

#include <string>

namespace velmora::vatix::os {

// Owns an open file descriptor.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// $XDG_STATE_HOME/vatix, or ~/.local/state/vatix, made (mode 0700) if
// missing; empty when it cannot be had or written to.
std::string StoreFolder();

// Takes the exclusive lock of the store in folder, waiting a few seconds for
// another holder to let go; an empty descriptor when it cannot be taken.
FileDescriptor LockStore(const std::string& folder);

// The text of the file at path; empty when there is no file. False when the
// file exists but cannot be read.
bool ReadStoreText(const std::string& path, std::string* text);

// Puts text in place of the file at path, whole or not at all: a crash or a
// full disk leaves the old file.
bool ReplaceStoreFile(const std::string& path, const std::string& text);

}  // namespace velmora::vatix::os
