// The store's file on disk: its private folder (store_file_folder.cpp), its
// lock (store_file_lock.cpp), reading it and telling which file was read
// (store_file_read.cpp), and replacing it whole, with the sweep of what
// killed writers left (store_file_replace.cpp). What the file says is the
// export text's (store_export.h).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

#include "platform/posix/file_descriptor.h"

namespace velmora::vatix::os {

// The store's file in its folder; its lock and temporary files take its
// name with a suffix.
inline constexpr char kStoreFileName[] = "registry.reg";

// A store file larger than this is none that the plugin wrote: it holds 17
// values, of a few kilobytes each, and at most some 2.5 MiB with the
// longest names a value can have (16 of 16383 units on the list, each byte
// of their UTF-16 written as three characters and a share of the line
// breaks, 1.6 MiB, and beside each its name, up to 48 KiB of UTF-8, and its
// 256 line numbers). A larger one counts as unreadable rather than being
// read whole, which would cost many times its size in memory and time
// under the lock.
inline constexpr size_t kMaxStoreBytes = 4 << 20;

// Whether a file or folder belongs to the user and no one else may write to
// it: another user could otherwise plant a store, or hold its lock.
bool IsPrivate(const struct stat& st);

// $XDG_STATE_HOME/vatix, or ~/.local/state/vatix, made (mode 0700) if
// missing; empty when it cannot be had or written to, or is not private.
std::string StoreFolder();

// Takes the exclusive lock of the store in folder, waiting a few seconds for
// another holder to let go; an empty descriptor when it cannot be taken.
FileDescriptor LockStore(const std::string& folder);

// What tells one file from another put in its place: all zero when there
// was no file.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  time_t modifiedSeconds = 0;
  long modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

inline FileIdentity IdentityOf(const struct stat& st) {
  return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

enum class StoreText {
  kMissing,   // no file: an empty store
  kRead,      // the text is the file's
  kTooLarge,  // larger than kMaxStoreBytes: unreadable, left unread
  kRefused,   // cannot be read, or is not private: no store at all
};

// Reads the file, and tells which file it was.
StoreText ReadStoreText(const std::string& path, std::string* text, FileIdentity* identity);

// Puts text in place of the file at path, whole or not at all: a killed
// process or a full disk leaves the old file, and so does a text larger
// than kMaxStoreBytes, which the next reader would refuse. With keepOld, or
// when the file there is no longer the one read, the old file is first kept
// beside it under a name of its own, never overwritten. The new file keeps
// the old one's permissions; a file without write permission for the user,
// or a symbolic link, is not replaced (false). Removes what earlier writers
// that were killed left behind; call it under the lock.
bool ReplaceStoreFile(const std::string& path, const std::string& text, bool keepOld,
                      const FileIdentity& read);

}  // namespace velmora::vatix::os
