#include <cstring>
#include <exception>
#include <memory>

#include "platform/os.h"
#include "platform/posix/store_export.h"
#include "platform/posix/store_file.h"

namespace velmora::vatix {

// The open key: the whole store in memory. Opened to change, it holds the
// lock until closed, and is written back then if it changed.
struct OsStore {
  os::FileDescriptor lock;
  std::string path;
  os::StoreContent content;
  os::FileIdentity read;  // the file the values were read from
  bool toChange = false;
  // The file was not read whole: it is kept aside before it is replaced.
  bool unreadable = false;
  bool changed = false;
};

namespace os {

namespace {

// The registry's status codes for the failures the store can meet.
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;
constexpr int kOutOfMemory = 14;
constexpr int kWriteFault = 29;
constexpr int kInvalidParameter = 87;

std::u16string_view NameOf(const char16_t* name) { return name ? name : u""; }

// A store that runs out of memory fails like any other: silently, and the
// pick goes on.
template <typename Result, typename Call>
Result Guarded(Result failure, Call call) noexcept {
  try {
    return call();
  } catch (const std::exception&) {
    return failure;
  }
}

OsStore* Open(bool toChange) {
  const std::string folder = StoreFolder();
  if (folder.empty()) return nullptr;
  auto store = std::make_unique<OsStore>();
  // Only a store opened to change waits for the lock: the file is replaced
  // whole by a rename, so a reader sees the old file or the new one.
  if (toChange && !(store->lock = LockStore(folder))) return nullptr;
  store->toChange = toChange;
  store->path = folder + "/" + kStoreFileName;
  std::string text;
  switch (ReadStoreText(store->path, &text, &store->read)) {
    case StoreText::kMissing:
      break;
    case StoreText::kRead:
      store->content = ParseStore(text);
      store->unreadable = !store->content.whole;
      // What a reader would list is not the history: part of it is missing.
      if (!toChange && !store->content.everyLineRead) return nullptr;
      break;
    case StoreText::kTooLarge:
      if (!toChange) return nullptr;
      store->unreadable = true;
      break;
    case StoreText::kRefused:
      return nullptr;
  }
  return store.release();
}

}  // namespace

OsStore* StoreOpen() {
  return Guarded<OsStore*>(nullptr, [] { return Open(true); });
}

OsStore* StoreOpenToRead() {
  return Guarded<OsStore*>(nullptr, [] { return Open(false); });
}

int StoreQuery(OsStore* store, const char16_t* name, uint32_t* type, void* data, uint32_t* size) {
  if (!store) return kInvalidHandle;
  if (data && !size) return kInvalidParameter;
  return Guarded(kOutOfMemory, [&] {
    const StoreValue* value = store->content.values.Find(NameOf(name));
    if (!value) return kStoreNotFound;
    if (type) *type = value->type;
    if (!size) return kStoreOk;
    const uint32_t capacity = *size;
    *size = uint32_t(value->data.size());
    if (!data) return kStoreOk;
    if (capacity < value->data.size()) return kStoreMoreData;
    if (!value->data.empty()) std::memcpy(data, value->data.data(), value->data.size());
    return kStoreOk;
  });
}

int StoreSet(OsStore* store, const char16_t* name, uint32_t type, const void* data, uint32_t size) {
  if (!store) return kInvalidHandle;
  if (!store->toChange) return kAccessDenied;
  if ((!data && size > 0) || !IsStorableName(NameOf(name))) return kInvalidParameter;
  return Guarded(kOutOfMemory, [&] {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    StoreValue value{std::u16string(NameOf(name)), type, std::vector<uint8_t>(bytes, bytes + size)};
    if (store->content.values.Put(std::move(value))) store->changed = true;
    return kStoreOk;
  });
}

int StoreDelete(OsStore* store, const char16_t* name) {
  if (!store) return kInvalidHandle;
  if (!store->toChange) return kAccessDenied;
  return Guarded(kOutOfMemory, [&] {
    if (!store->content.values.Erase(NameOf(name))) return kStoreNotFound;
    store->changed = true;
    return kStoreOk;
  });
}

int StoreEnum(OsStore* store, uint32_t index, char16_t* name, uint32_t nameCapacity,
              uint32_t* type) {
  if (!store) return kInvalidHandle;
  if (index >= store->content.values.size()) return kStoreNoMoreItems;
  return Guarded(kOutOfMemory, [&] {
    const StoreValue& value = store->content.values.At(index);
    if (!name || value.name.size() >= nameCapacity) return kStoreMoreData;
    value.name.copy(name, value.name.size());
    name[value.name.size()] = 0;
    if (type) *type = value.type;
    return kStoreOk;
  });
}

int StoreClose(OsStore* store) {
  const std::unique_ptr<OsStore> owned(store);
  if (!store || !store->changed) return kStoreOk;
  // Written back under the lock, so that no other change comes in between.
  return Guarded(kOutOfMemory, [store] {
    return ReplaceStoreFile(store->path, FormatStore(store->content), store->unreadable,
                            store->read)
               ? kStoreOk
               : kWriteFault;
  });
}

// A value's name is a file's, and Linux tells a.txt from A.TXT.
bool SameStoreName(std::u16string_view a, std::u16string_view b) { return a == b; }

}  // namespace os
}  // namespace velmora::vatix
