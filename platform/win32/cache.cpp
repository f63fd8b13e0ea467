/*
 * Every cache call fails at once with ERROR_NOT_SUPPORTED in error and ignores its other
 * arguments, so callers always take the failing path.
 */
#include <windows.h>

#include "platform/os.h"

namespace velmora::vatix::os {

// The Windows build keeps no cache: nothing of it is made or read.
OsFile* CacheOpen(const char16_t*, uint32_t* error) {
  *error = ERROR_NOT_SUPPORTED;
  // No file is opened, so the caller has nothing to close.
  return nullptr;
}

bool CacheIdentify(const char16_t*, FileIdentity*, uint32_t* error) {
  *error = ERROR_NOT_SUPPORTED;
  return false;
}

bool CacheWrite(const char16_t*, const void*, size_t, uint32_t* error) {
  *error = ERROR_NOT_SUPPORTED;
  return false;
}

bool CachePath(const char16_t*, char16_t*, uint32_t, uint32_t* error) {
  *error = ERROR_NOT_SUPPORTED;
  return false;
}

bool CacheList(void (*)(const CacheEntry&, void*), void*, uint32_t* error) {
  *error = ERROR_NOT_SUPPORTED;
  return false;
}

bool CacheRemove(const char16_t*, uint32_t* error) {
  *error = ERROR_NOT_SUPPORTED;
  return false;
}

}  // namespace velmora::vatix::os
