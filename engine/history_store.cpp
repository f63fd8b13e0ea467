#include "engine/history_store.h"

#include <bit>
#include <cstring>

namespace velmora::vatix {

// History values are little-endian line numbers, read and written as the
// list's own bytes.
static_assert(std::endian::native == std::endian::little);

namespace {

void ClearHistory(uint32_t* list) {
  for (uint32_t i = 0; i < kHistoryLength; ++i) list[i] = kEmptySlot;
}

}  // namespace

UniqueStore OpenHistoryKey() { return UniqueStore(Platform().storeOpen()); }

UniqueStore OpenHistoryKeyToRead() { return UniqueStore(Platform().storeOpenToRead()); }

int CloseHistoryKey(UniqueStore key) { return Platform().storeClose(key.release()); }

void LoadHistory(OsStore* key, const char16_t* trueName, uint32_t* list) {
  ClearHistory(list);
  if (!key || !trueName) return;
  uint32_t type = kStoreNone;
  uint32_t size = kHistoryLength * sizeof(uint32_t);
  const int status = Platform().storeQuery(key, trueName, &type, list, &size);
  // A value too long for the list (which only another program can write)
  // counts as no history, as does one of another type.
  if (status != kStoreOk || type != kStoreBinary) ClearHistory(list);
}

void RecordPick(OsStore* key, const char16_t* trueName, uint32_t* list, uint32_t line, int n) {
  std::memmove(list + 1, list, (kHistoryLength - 1) * sizeof(uint32_t));
  list[0] = line;
  const uint32_t kept = n <= 0 ? 0 : n > int(kHistoryLength) ? kHistoryLength : uint32_t(n);
  uint32_t count = 0;
  while (count < kept && list[count] != kEmptySlot) ++count;
  if (!key || !trueName) return;
  if (kept > 0) {
    // A name the store cannot hold (or a write that failed) gets no place
    // on the list either: an entry without a history would only push out
    // a file that has one.
    if (Platform().storeSet(key, trueName, kStoreBinary, list, count * sizeof(uint32_t)) !=
        kStoreOk) {
      return;
    }
  } else {
    Platform().storeDelete(key, trueName);
  }
  UpdateFilesMRU(trueName, kept == 0, key);
}

}  // namespace velmora::vatix
