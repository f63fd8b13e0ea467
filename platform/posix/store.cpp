#include <cstring>

#include "platform/posix/posix.h"
#include "platform/posix/store_files.h"
#include "platform/posix/store_format.h"

namespace velmora::vatix {

// The open key: the whole store in memory, under the lock until closed.
struct OsStore {
  os::FileDescriptor lock;
  std::string path;
  os::StoreValues values;
  bool changed = false;
};

namespace os {

namespace {

// The registry's status codes for the failures the store can meet.
constexpr int kInvalidHandle = 6;
constexpr int kInvalidParameter = 87;

std::u16string_view NameOf(const char16_t* name) { return name ? name : u""; }

}  // namespace

OsStore* StoreOpen() {
  const std::string folder = StoreFolder();
  if (folder.empty()) return nullptr;
  FileDescriptor lock = LockStore(folder);
  if (!lock) return nullptr;
  const std::string path = folder + "/registry.reg";
  std::string text;
  if (!ReadStoreText(path, &text)) return nullptr;
  return new OsStore{std::move(lock), path, ParseStore(text)};
}

int StoreQuery(OsStore* store, const char16_t* name, uint32_t* type, void* data, uint32_t* size) {
  if (!store) return kInvalidHandle;
  if (data && !size) return kInvalidParameter;
  const size_t found = FindValue(store->values, NameOf(name));
  if (found == store->values.size()) return kStoreNotFound;
  const StoreValue& value = store->values[found];
  if (type) *type = value.type;
  if (!size) return kStoreOk;
  const uint32_t capacity = *size;
  *size = uint32_t(value.data.size());
  if (!data) return kStoreOk;
  if (capacity < value.data.size()) return kStoreMoreData;
  if (!value.data.empty()) std::memcpy(data, value.data.data(), value.data.size());
  return kStoreOk;
}

int StoreSet(OsStore* store, const char16_t* name, uint32_t type, const void* data, uint32_t size) {
  if (!store) return kInvalidHandle;
  if ((!data && size > 0) || !IsStorableName(NameOf(name))) return kInvalidParameter;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> content(bytes, bytes + size);
  const size_t found = FindValue(store->values, NameOf(name));
  if (found == store->values.size()) {
    store->values.push_back({std::u16string(NameOf(name)), type, std::move(content)});
  } else {
    StoreValue& value = store->values[found];
    if (value.type == type && value.data == content) return kStoreOk;
    value.type = type;
    value.data = std::move(content);
  }
  store->changed = true;
  return kStoreOk;
}

int StoreDelete(OsStore* store, const char16_t* name) {
  if (!store) return kInvalidHandle;
  const size_t found = FindValue(store->values, NameOf(name));
  if (found == store->values.size()) return kStoreNotFound;
  store->values.erase(store->values.begin() + found);
  store->changed = true;
  return kStoreOk;
}

int StoreEnum(OsStore* store, uint32_t index, char16_t* name, uint32_t nameCapacity,
              uint32_t* type) {
  if (!store) return kInvalidHandle;
  if (index >= store->values.size()) return kStoreNoMoreItems;
  const StoreValue& value = store->values[index];
  if (!name || value.name.size() >= nameCapacity) return kStoreMoreData;
  value.name.copy(name, value.name.size());
  name[value.name.size()] = 0;
  if (type) *type = value.type;
  return kStoreOk;
}

void StoreClose(OsStore* store) {
  if (!store) return;
  // Written back under the lock, so that no other process reads in between.
  if (store->changed) ReplaceStoreFile(store->path, FormatStore(store->values));
  delete store;
}

}  // namespace os
}  // namespace velmora::vatix
