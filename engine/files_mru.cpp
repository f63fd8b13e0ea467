#include <algorithm>
#include <string_view>

#include "abi/limits.h"
#include "engine/history_store.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

constexpr char16_t kFilesMru[] = u"Files MRU";

char16_t* Units(const UniqueBlock& block) { return reinterpret_cast<char16_t*>(block.get()); }

// Reads the current list into block. Leaves it empty when the value is
// missing or of another type. False when it is there but cannot be read, or
// no buffer can be had: an empty list would then prune the history of every
// other file.
bool ReadOldList(OsStore* key, UniqueBlock* block, uint32_t* units) {
  *units = 0;
  uint32_t type = kStoreNone, size = 0;
  const int status = Platform().storeQuery(key, kFilesMru, &type, nullptr, &size);
  if (status == kStoreNotFound) return true;
  if (status != kStoreOk) return false;
  if (type != kStoreMultiString || size < sizeof(char16_t)) return true;
  *block = AllocateBlock(size);
  if (!*block) return false;
  // A list that grew under us since its size was asked for fails here too.
  if (Platform().storeQuery(key, kFilesMru, &type, block->get(), &size) != kStoreOk) return false;
  if (type == kStoreMultiString) *units = size / sizeof(char16_t);
  return true;
}

// Writes the new list into out: the file first unless it is forgotten, then
// the old entries other than the file, at most kMaxRecentFiles in all, then
// the closing empty string. The old data need not end in terminators.
uint32_t BuildList(const char16_t* trueName, bool forget, const char16_t* old, uint32_t oldUnits,
                   char16_t* out, uint32_t* outUnits) {
  const std::u16string_view name(trueName);
  char16_t* at = out;
  uint32_t entries = 0;
  auto append = [&](std::u16string_view entry) {
    at += entry.copy(at, entry.size());
    *at++ = 0;
    ++entries;
  };
  if (!forget) append(name);
  for (uint32_t start = 0; start < oldUnits && old[start] != 0;) {
    uint32_t end = start;
    while (end < oldUnits && old[end] != 0) ++end;
    const std::u16string_view entry(old + start, end - start);
    if (!Platform().sameStoreName(entry, name) && entries < kMaxRecentFiles) append(entry);
    start = end + 1;
  }
  *at++ = 0;
  *outUnits = uint32_t(at - out);
  return entries;
}

bool Listed(const char16_t* list, std::u16string_view name) {
  for (const char16_t* entry = list; *entry; entry += Length16(entry) + 1) {
    if (Platform().sameStoreName(entry, name)) return true;
  }
  return false;
}

// Names end to end, each with its terminator, in a block that grows.
class NameList {
 public:
  // False when there is no room for one more.
  bool Add(const char16_t* name) {
    const size_t units = Length16(name) + 1;
    if (used_ + units > capacity_ && !Grow(used_ + units)) return false;
    std::copy(name, name + units, Units(block_) + used_);
    used_ += units;
    return true;
  }
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (size_t at = 0; at < used_; at += Length16(Units(block_) + at) + 1) {
      visit(Units(block_) + at);
    }
  }

 private:
  bool Grow(size_t needed) {
    const size_t capacity = std::max({needed, 2 * capacity_, size_t(kTrueNameLength)});
    UniqueBlock grown = AllocateBlock(capacity * sizeof(char16_t));
    if (!grown) return false;
    std::copy(Units(block_), Units(block_) + used_, Units(grown));
    block_ = std::move(grown);
    capacity_ = capacity;
    return true;
  }
  UniqueBlock block_;
  size_t used_ = 0, capacity_ = 0;
};

// Deletes every value but the list itself and the histories it names. The
// key is walked once and the values deleted after: each deletion re-deals
// the indices, and a walk begun again after each would pass the values
// that stay as many times as it deletes others.
void Prune(OsStore* key, const char16_t* list, uint32_t entries, char16_t* name) {
  NameList doomed;
  uint32_t type = kStoreNone;
  for (uint32_t index = 0;; ++index) {
    const int status = Platform().storeEnum(key, index, name, kTrueNameLength, &type);
    // Its name cut at the null would keep or delete another value.
    if (status == kStoreNameHoldsNull) continue;
    if (status != kStoreOk) break;
    const bool keep = type == kStoreMultiString
                          ? Platform().sameStoreName(name, kFilesMru)
                          : type == kStoreBinary && entries > 0 && Listed(list, name);
    // Without room to note it, the rest waits for the next prune.
    if (!keep && !doomed.Add(name)) break;
  }
  doomed.ForEach([key](const char16_t* doomedName) { Platform().storeDelete(key, doomedName); });
}

}  // namespace

int UpdateFilesMRU(const char16_t* trueName, int forget, OsStore* key) {
  if (!trueName) return -1;
  if (!key) return 0;
  UniqueBlock old;
  uint32_t oldUnits = 0;
  if (!ReadOldList(key, &old, &oldUnits)) return 0;

  // Room for the file, the old entries, a terminator the old data may lack
  // and the closing empty string.
  UniqueBlock fresh = AllocateBlock((Length16(trueName) + 1 + oldUnits + 2) * sizeof(char16_t));
  UniqueBlock name = AllocateBlock(kTrueNameLength * sizeof(char16_t));
  if (!fresh || !name) return 0;
  uint32_t units = 0;
  const uint32_t entries =
      BuildList(trueName, forget != 0, Units(old), oldUnits, Units(fresh), &units);
  if (entries > 0) {
    Platform().storeSet(key, kFilesMru, kStoreMultiString, fresh.get(), units * sizeof(char16_t));
  } else {
    Platform().storeDelete(key, kFilesMru);
  }
  Prune(key, Units(fresh), entries, Units(name));
  return 0;
}

}  // namespace velmora::vatix
