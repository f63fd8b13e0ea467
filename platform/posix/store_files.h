// Where the store lives on disk, its lock, and reading and replacing it.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace velmora::vatix::os {

// The store's file in its folder; its lock and temporary files take its
// name with a suffix.
inline constexpr char kStoreFileName[] = "registry.reg";

// A store file larger than this is none that the plugin wrote (one holds 17
// values of a few kilobytes at most, a few megabytes with the longest names):
// it counts as unreadable rather than being read whole.
inline constexpr size_t kMaxStoreBytes = 16 << 20;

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
  // Closes now; false when the system reports an error (a write that did
  // not reach the disk can show here first).
  bool Close();

 private:
  int fd_ = -1;
};

// Whether a file or folder belongs to the user and no one else may write to
// it: another user could otherwise plant a store, or hold its lock.
bool IsPrivate(const struct stat& st);

// $XDG_STATE_HOME/vatix, or ~/.local/state/vatix, made (mode 0700) if
// missing; empty when it cannot be had or written to, or is not private.
std::string StoreFolder();

// Takes the exclusive lock of the store in folder, waiting a few seconds for
// another holder to let go; an empty descriptor when it cannot be taken.
FileDescriptor LockStore(const std::string& folder);

enum class StoreText {
  kMissing,   // no file: an empty store
  kRead,      // the text is the file's
  kTooLarge,  // larger than kMaxStoreBytes: unreadable, left unread
  kRefused,   // cannot be read, or is not private: no store at all
};

StoreText ReadStoreText(const std::string& path, std::string* text);

// Puts text in place of the file at path, whole or not at all: a killed
// process or a full disk leaves the old file. With keepOld the old file is
// first kept beside it under a name of its own, never overwritten. Removes
// what earlier writers that were killed left behind; call it under the lock.
bool ReplaceStoreFile(const std::string& path, const std::string& text, bool keepOld);

}  // namespace velmora::vatix::os
