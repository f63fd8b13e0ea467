// The list of recent files ("Files MRU") as the per-user store holds it,
// read by the tests without the plugin's own list code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/history_store.h"
#include "platform/handles.h"
#include "platform/platform.h"

namespace velmora::vatix::test {

inline constexpr char16_t kFilesMru[] = u"Files MRU";

// The entries of a list value's bytes: up to the first empty string or the
// end of the data, whole UTF-16 units only.
inline std::vector<std::u16string> ListEntries(const std::vector<uint8_t>& data) {
  std::vector<std::u16string> entries;
  std::u16string current;
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    const char16_t unit = char16_t(data[i] | data[i + 1] << 8);
    if (unit != 0) {
      current += unit;
    } else if (current.empty()) {
      return entries;
    } else {
      entries.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) entries.push_back(std::move(current));
  return entries;
}

// The entries of the recent-files list; none when it is missing or not a
// list.
inline std::vector<std::u16string> RecentFiles() {
  const UniqueStore key = OpenHistoryKey();
  uint32_t type = kStoreNone, size = 0;
  if (!key || Platform().storeQuery(key.get(), kFilesMru, &type, nullptr, &size) != kStoreOk ||
      type != kStoreMultiString) {
    return {};
  }
  std::vector<uint8_t> data(size);
  if (Platform().storeQuery(key.get(), kFilesMru, &type, data.data(), &size) != kStoreOk) return {};
  return ListEntries(data);
}

}  // namespace velmora::vatix::test
