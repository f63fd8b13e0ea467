// The functions behind the platform table, one set per operating system:
// platform/posix/ and platform/win32/ each define all of them.
#pragma once

#include "platform/platform.h"

// The store's key below HKEY_CURRENT_USER: a macro, so that each side
// writes it as its own kind of string literal.
#define VATIX_STORE_KEY "SOFTWARE\\Velmora\\Vatix"

namespace velmora::vatix::os {

// Each declaration matches, in parameters and result, the PlatformOps member it fills in
// NativePlatform, so a change to one signature must be made to the other too.
OsFile* OpenRead(const char16_t* name, uint32_t* error);
OsFile* OpenStream(const char16_t* name, uint32_t* error);
OsFile* OpenStandardInput(uint32_t* error);
bool ReadBlock(OsFile* file, void* buffer, uint32_t size, uint32_t* got, uint32_t* error);
bool SeekFile(OsFile* file, uint64_t offset);
bool IsDiskFile(OsFile* file);
bool FileSize(OsFile* file, uint64_t* size);
void CloseFile(OsFile* file);
bool ReadAttributes(const char16_t* name, FileAttributes* out);
bool ExistsAsSpelled(const char16_t* name);
bool TrueName(const char16_t* name, bool spellingDecides, char16_t* out, uint32_t capacity);
bool ErrorText(uint32_t code, char16_t* out, uint32_t capacity);
bool FindHole(OsFile* file, uint64_t from, uint64_t* start, uint64_t* end);
bool ListFolder(const char16_t* folder, void (*visit)(const FolderEntry& entry, void* context),
                void* context, uint32_t* error);
// Only the memory calls beyond plain allocation live here; allocate and release are the C
// runtime's malloc and free.
void KeepFreedMemory();
void* MapLargePages(size_t size);
void UnmapLargePages(void* block, size_t size);

// Store calls return kStoreOk or another status from platform.h, such as kStoreMoreData when the
// data buffer is too small or kStoreNoMoreItems past the last value.
OsStore* StoreOpen();
OsStore* StoreOpenToRead();
int StoreQuery(OsStore* store, const char16_t* name, uint32_t* type, void* data, uint32_t* size);
int StoreSet(OsStore* store, const char16_t* name, uint32_t type, const void* data, uint32_t size);
int StoreDelete(OsStore* store, const char16_t* name);
int StoreEnum(OsStore* store, uint32_t index, char16_t* name, uint32_t nameCapacity,
              uint32_t* type);
int StoreClose(OsStore* store);
// Folds letter case as the registry does on Windows and compares exactly on Linux, as each system
// names files.
bool SameStoreName(std::u16string_view a, std::u16string_view b);

// Follows GetEnvironmentVariableW: a 5-unit value asked for with capacity 3 returns 6, the room
// needed with its terminating null.
uint32_t GetEnv(const char16_t* name, char16_t* out, uint32_t capacity);
bool SetEnv(const char16_t* name, const char16_t* value);
uint32_t AnsiCodePage();
void GetUtcTime(UtcTime* out);
bool RandomBytes(void* out, uint32_t size);

// The result is the opaque handle the other console and stream calls take.
void* StdHandle(StdStream which);
bool IsConsole(void* handle);
bool IsPipe(void* handle);
int ConsoleWidth();
bool WriteBytes(void* handle, const void* bytes, size_t size);
bool WriteConsoleText(void* handle, const char16_t* text, size_t length);
bool ReadLine(void* handle, char16_t* out, uint32_t capacity, size_t* length);
void ShowMessage(const char16_t* text, const char16_t* title);

OsLibrary* OpenLibrary(const char16_t* path);
void* FindSymbol(OsLibrary* library, const char* name);
void CloseLibrary(OsLibrary* library);
bool ProgramFolder(char16_t* out, uint32_t capacity);

// Each block read, at most kInputReadSize bytes, goes through keep before it is copied.
bool SaveStandardInput(InputKeeper keep, void* context, char16_t* out, uint32_t capacity,
                       uint32_t* error);
void RemoveSavedInput(const char16_t* name);
bool IsSavedInput(OsFile* file);
bool IsStandardOutput(OsFile* file);

// Identities compare with FileIdentity's defaulted ==, so a change of volume, id, size or
// modification time makes two states differ.
bool IdentifyName(const char16_t* name, FileIdentity* out, uint32_t* error);
bool IdentifyFile(OsFile* file, FileIdentity* out);
// Cache entries are plain file names looked up inside the per-user cache folder, not paths.
OsFile* CacheOpen(const char16_t* entry, uint32_t* error);
bool CacheIdentify(const char16_t* entry, FileIdentity* out, uint32_t* error);
bool CacheWrite(const char16_t* entry, const void* bytes, size_t size, uint32_t* error);
bool CachePath(const char16_t* entry, char16_t* out, uint32_t capacity, uint32_t* error);
bool CacheList(void (*visit)(const CacheEntry& entry, void* context), void* context,
               uint32_t* error);
bool CacheRemove(const char16_t* entry, uint32_t* error);

}  // namespace velmora::vatix::os
