// The one seam between Vatix and the operating system.
//
// Every service the plugin and the stand-in host take from the system goes
// through the table below. Each build installs its own table (posix/ or
// win32/); tests wrap it in a stand-in that fails chosen calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora::vatix {

struct OsFile;     // an open file, read-only
struct OsStore;    // the open per-user key that holds the pick history
struct OsLibrary;  // a loaded shared library

// What IsUsableFile needs to know about a path.
struct FileAttributes {
  bool isDevice = false;
  bool isDirectory = false;
  bool isVirtual = false;
  uint64_t creationTime = 0;
  uint64_t lastWriteTime = 0;
  uint64_t size = 0;
};

// One entry of a folder as listFolder reports it. A link reports what it
// leads to; one that leads nowhere is no regular file.
struct FolderEntry {
  const char16_t* name;  // the entry's own name, without the folder's
  bool isRegularFile;
  bool isHidden;  // marked hidden by the system (names are not looked at)
  uint64_t size;  // in bytes, for a regular file
  // Together they tell one file from another, whatever names lead to it.
  uint64_t volume;
  uint64_t fileId;
};

// What tells one state of a file from another: which file it is, how long,
// and when it last changed.
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t fileId = 0;
  uint64_t size = 0;
  uint64_t modified = 0;  // in nanoseconds, of the system's own clock
  bool operator==(const FileIdentity&) const = default;
};

// One of the cache's files as cacheList reports it: a regular file of the
// user's, never a link.
struct CacheEntry {
  const char16_t* name;
  uint64_t size;          // in bytes
  uint64_t unusedFor;     // seconds since it was last read or written
  uint64_t unchangedFor;  // seconds since it was last written
};

// The clock fields the fallback random seed is made of.
struct UtcTime {
  uint16_t month, day, hour, minute, second, millisecond;
};

// Value types of the store; the numbers are the registry's.
enum StoreType : uint32_t {
  kStoreNone = 0,
  kStoreString = 1,
  kStoreExpandString = 2,
  kStoreBinary = 3,
  kStoreDword = 4,
  kStoreMultiString = 7,
};

enum class StdStream { kInput, kOutput, kError };

// Of size bytes of standard input that follow those seen before, how many
// its copy keeps; sets last when the copy ends after them.
using InputKeeper = size_t (*)(void* context, const uint8_t* bytes, size_t size, bool* last);
// The most bytes of standard input one read takes, and so one keeper call.
inline constexpr size_t kInputReadSize = 65536;

// Status of store calls: 0 success, anything else a failure.
inline constexpr int kStoreOk = 0;
inline constexpr int kStoreMoreData = 234;  // data buffer too small
inline constexpr int kStoreNoMoreItems = 259;
inline constexpr int kStoreNotFound = 2;
// storeEnum: the value at this index has a name that holds a null, which
// no call that takes a name can reach; callers step over it.
inline constexpr int kStoreNameHoldsNull = 123;

// readLine reads at most this many bytes for each unit of its capacity.
inline constexpr size_t kMostLineBytesPerUnit = 4;

struct PlatformOps {
  // Files. Error codes are the system's own (errno, GetLastError).
  OsFile* (*openRead)(const char16_t* name, uint32_t* error);
  // The same for a file read once from its start to its end, as a tool
  // reads it: a named pipe is opened as cat opens it, waiting for a writer
  // (openRead does not wait, and reads no writer as an empty file).
  OsFile* (*openStream)(const char16_t* name, uint32_t* error);
  // Standard input, to be read like a file; closing it leaves standard
  // input open.
  OsFile* (*openStandardInput)(uint32_t* error);
  bool (*readBlock)(OsFile* file, void* buffer, uint32_t size, uint32_t* got, uint32_t* error);
  bool (*seekFile)(OsFile* file, uint64_t offset);
  bool (*isDiskFile)(OsFile* file);
  // The size in bytes of an open disk file; false when the system cannot
  // tell.
  bool (*fileSize)(OsFile* file, uint64_t* size);
  void (*closeFile)(OsFile* file);
  bool (*readAttributes)(const char16_t* name, FileAttributes* out);
  // Whether an entry spelled exactly so exists (a link too): no other
  // spelling is matched, so no folder need be read.
  bool (*existsAsSpelled)(const char16_t* name);
  // The canonical full name of a file; false when it cannot be made. Where
  // the file system tells letter case apart and several entries match a
  // name without regard to it, the one spelled exactly as given is taken
  // if spellingDecides (the user typed it so); otherwise the name is
  // ambiguous and no name is made.
  bool (*trueName)(const char16_t* name, bool spellingDecides, char16_t* out, uint32_t capacity);
  // A one-line text for an error code; false when the system has none.
  bool (*errorText)(uint32_t code, char16_t* out, uint32_t capacity);
  // The first hole of a sparse file at or after from, as [start, end):
  // bytes that read as zeros without being stored. False when there is
  // none or the system cannot tell. The file's position stays where it was.
  bool (*findHole)(OsFile* file, uint64_t from, uint64_t* start, uint64_t* end);

  // Calls visit once for each entry of a folder, "." and ".." left out, in
  // no set order. False, with the system's error code, when the folder
  // cannot be read (a name that is no folder included).
  bool (*listFolder)(const char16_t* folder, void (*visit)(const FolderEntry& entry, void* context),
                     void* context, uint32_t* error);

  void* (*allocate)(size_t size);
  void (*release)(void* block);
  // Lets the allocator keep what is freed for the rest of the run, for a
  // program that runs briefly: each block handed back to the system costs a
  // flush of the address translations, and the end of the run hands back
  // everything at once.
  void (*keepFreedMemory)();
  // Zeroed memory of a mapping of its own, or null, which the system is
  // asked to back with large pages where it can: each page a run first
  // touches costs it a fault, and a large page is one fault for what would
  // take hundreds. unmapLargePages takes the size that was asked for.
  void* (*mapLargePages)(size_t size);
  void (*unmapLargePages)(void* block, size_t size);

  // The per-user store: same contract as the registry calls it stands for.
  // A store opened to read refuses changes; it never waits for a writer.
  OsStore* (*storeOpen)();
  OsStore* (*storeOpenToRead)();
  int (*storeQuery)(OsStore* store, const char16_t* name, uint32_t* type, void* data,
                    uint32_t* size);
  int (*storeSet)(OsStore* store, const char16_t* name, uint32_t type, const void* data,
                  uint32_t size);
  int (*storeDelete)(OsStore* store, const char16_t* name);
  int (*storeEnum)(OsStore* store, uint32_t index, char16_t* name, uint32_t nameCapacity,
                   uint32_t* type);
  // Releases the store, writing back what changed where changes are kept
  // until then: kStoreOk, or the failure of that write, which leaves the
  // store as it was.
  int (*storeClose)(OsStore* store);
  // Whether two value names name one value of the store, as the store
  // compares them: the registry folds letter case, as Windows names files;
  // the Linux store compares exactly, as Linux names files.
  bool (*sameStoreName)(std::u16string_view a, std::u16string_view b);

  // Environment. getEnv follows GetEnvironmentVariableW: 0 when absent, the
  // length when the value fits, the needed capacity when it does not.
  uint32_t (*getEnv)(const char16_t* name, char16_t* out, uint32_t capacity);
  bool (*setEnv)(const char16_t* name, const char16_t* value);  // null unsets

  uint32_t (*ansiCodePage)();
  void (*getUtcTime)(UtcTime* out);
  bool (*randomBytes)(void* out, uint32_t size);

  // Console and standard streams.
  void* (*stdHandle)(StdStream which);
  bool (*isConsole)(void* handle);
  bool (*isPipe)(void* handle);
  int (*consoleWidth)();  // columns of the console behind standard output
  bool (*writeBytes)(void* handle, const void* bytes, size_t size);
  bool (*writeConsoleText)(void* handle, const char16_t* text, size_t length);
  // One line of text input, its line end removed, and in length the units
  // it holds; units beyond capacity - 1 are dropped, and of a line longer
  // than kMostLineBytesPerUnit * capacity bytes the rest stays unread (its
  // length is then at least capacity). False at the end of the input.
  bool (*readLine)(void* handle, char16_t* out, uint32_t capacity, size_t* length);

  // Shows a modal message box owned by the foreground window.
  void (*showMessage)(const char16_t* text, const char16_t* title);

  // Shared libraries, for the host loading the plugin.
  OsLibrary* (*openLibrary)(const char16_t* path);
  void* (*findSymbol)(OsLibrary* library, const char* name);
  void (*closeLibrary)(OsLibrary* library);
  // Full name of the running program's folder, with a trailing separator.
  bool (*programFolder)(char16_t* out, uint32_t capacity);

  // Standard input copied into a new file that only this user can open,
  // which then stands as the program's standard input; in out the name
  // under which that copy opens. Each block read goes through keep, which
  // tells how much of it to copy and whether the copy ends there; else the
  // copy ends with the input. False, with the system's error code and
  // nothing left behind, when it fails.
  bool (*saveStandardInput)(InputKeeper keep, void* context, char16_t* out, uint32_t capacity,
                            uint32_t* error);
  // Removes what saveStandardInput made, where anything of it has a name.
  void (*removeSavedInput)(const char16_t* name);
  // Whether an open file is the copy saveStandardInput made: its name is
  // the system's and tells the user nothing, and it lasts one run.
  bool (*isSavedInput)(OsFile* file);

  // The state of the file a name leads to (links followed), or of an open
  // file; false, with the system's error code, when it cannot be read.
  bool (*identifyName)(const char16_t* name, FileIdentity* out, uint32_t* error);
  bool (*identifyFile)(OsFile* file, FileIdentity* out);
  // The per-user cache: files the program makes from others, in a folder
  // that only the user may enter or change. An entry is a plain file name.
  // Opens an entry for reading only when it is a regular file of the
  // user's (no link) that no one else may change.
  OsFile* (*cacheOpen)(const char16_t* entry, uint32_t* error);
  // The identity of an entry that cacheOpen would open, without opening it.
  bool (*cacheIdentify)(const char16_t* entry, FileIdentity* out, uint32_t* error);
  // Replaces an entry at once: a reader sees the old bytes or the new,
  // never a part.
  bool (*cacheWrite)(const char16_t* entry, const void* bytes, size_t size, uint32_t* error);
  // The full name of an entry, to open it by.
  bool (*cachePath)(const char16_t* entry, char16_t* out, uint32_t capacity, uint32_t* error);
  // Calls visit for each regular file of the user's in the cache, in no set
  // order; other things there are passed over. False, with the system's
  // error code, when the cache cannot be read.
  bool (*cacheList)(void (*visit)(const CacheEntry& entry, void* context), void* context,
                    uint32_t* error);
  // Removes an entry that is a regular file of the user's (a link is never
  // followed, nor removed).
  bool (*cacheRemove)(const char16_t* entry, uint32_t* error);
  // Whether an open file is the regular file that standard output writes
  // to, by whatever name it was opened.
  bool (*isStandardOutput)(OsFile* file);
};

// The table of the running build.
const PlatformOps& NativePlatform();

// The table in force; tests swap in their own.
const PlatformOps& Platform();
void SetPlatform(const PlatformOps* ops);  // null restores the native table

}  // namespace velmora::vatix
