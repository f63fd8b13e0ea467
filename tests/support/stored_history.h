// The histories of recent picks as the per-user store holds them, read,
// written and cleared by the tests without the plugin's own history code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "abi/limits.h"
#include "engine/history_store.h"
#include "platform/handles.h"
#include "platform/platform.h"

namespace velmora::vatix::test {

// The line numbers stored for a file (its true name), newest first, as
// they stand in the value; none when it has no value. A torn last number
// keeps 0xFF for the bytes it lacks, which no line number has.
inline std::vector<uint32_t> StoredHistory(const std::u16string& trueName) {
  const UniqueStore key = OpenHistoryKey();
  uint32_t type = kStoreNone, size = 0;
  if (!key ||
      Platform().storeQuery(key.get(), trueName.c_str(), &type, nullptr, &size) != kStoreOk) {
    return {};
  }
  std::vector<uint32_t> entries((size + 3) / 4, kEmptySlot);
  if (Platform().storeQuery(key.get(), trueName.c_str(), &type, entries.data(), &size) !=
      kStoreOk) {
    return {};
  }
  return entries;
}

// Stores these line numbers as the file's history in an open key; false
// when the store refused them.
inline bool StoreHistory(OsStore* key, const std::u16string& trueName,
                         const std::vector<uint32_t>& entries) {
  return key && Platform().storeSet(key, trueName.c_str(), kStoreBinary, entries.data(),
                                    uint32_t(entries.size() * sizeof(uint32_t))) == kStoreOk;
}
inline bool StoreHistory(const std::u16string& trueName, const std::vector<uint32_t>& entries) {
  return StoreHistory(OpenHistoryKey().get(), trueName, entries);
}

// Deletes every value of an open history key: no file has a history and
// there is no list of recent files. False when a value stays.
inline bool EmptyHistoryKey(OsStore* key) {
  if (!key) return false;
  // The values are named by the files' true names.
  char16_t name[kTrueNameLength];
  uint32_t type = 0;
  while (Platform().storeEnum(key, 0, name, kTrueNameLength, &type) == kStoreOk) {
    if (Platform().storeDelete(key, name) != kStoreOk) return false;
  }
  return true;
}

}  // namespace velmora::vatix::test
