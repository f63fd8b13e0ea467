#include "platform/posix/posix.h"

namespace velmora::vatix::posix {

// Until the file-backed store lands the store is unavailable, which picks
// treat as an empty history.
OsStore* StoreOpen() { return nullptr; }
int StoreQuery(OsStore*, const char16_t*, uint32_t*, void*, uint32_t*) { return kStoreNotFound; }
int StoreSet(OsStore*, const char16_t*, uint32_t, const void*, uint32_t) { return kStoreNotFound; }
int StoreDelete(OsStore*, const char16_t*) { return kStoreNotFound; }
int StoreEnum(OsStore*, uint32_t, char16_t*, uint32_t, uint32_t*) { return kStoreNoMoreItems; }
void StoreClose(OsStore*) {}

}  // namespace velmora::vatix::posix
