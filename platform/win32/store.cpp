#include <windows.h>

#include <new>

#include "platform/char_class.h"
#include "platform/os.h"
#include "platform/utf.h"
#include "platform/win32/store_lock.h"
#include "platform/win32/wide.h"

namespace velmora::vatix {

// The open key. Opened to change, it holds the user's store lock until
// closed: every process reads the recent files, writes its own list and
// deletes the histories that list does not name, so one doing so between
// another's read and write would delete a history just written.
struct OsStore {
  HKEY key;
  HANDLE lock;  // null for a store opened to read
};

namespace os {

namespace {

HKEY Key(OsStore* store) { return store ? store->key : nullptr; }

OsStore* Open(REGSAM access, HANDLE lock) {
  HKEY key = nullptr;
  // The handle is trusted only on success: a failed call is no key.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"" VATIX_STORE_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      access, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    UnlockStore(lock);
    return nullptr;
  }
  OsStore* store = new (std::nothrow) OsStore{key, lock};
  if (!store) {
    RegCloseKey(key);
    UnlockStore(lock);
  }
  return store;
}

}  // namespace

OsStore* StoreOpen() {
  const HANDLE lock = LockStore();
  return lock ? Open(KEY_ALL_ACCESS, lock) : nullptr;
}

OsStore* StoreOpenToRead() { return Open(KEY_READ, nullptr); }

int StoreQuery(OsStore* store, const char16_t* name, uint32_t* type, void* data, uint32_t* size) {
  DWORD valueType = 0, valueSize = size ? *size : 0;
  const LONG status = RegQueryValueExW(Key(store), W(name), nullptr, &valueType,
                                       static_cast<BYTE*>(data), size ? &valueSize : nullptr);
  if (type) *type = valueType;
  if (size) *size = valueSize;
  return int(status);
}

int StoreSet(OsStore* store, const char16_t* name, uint32_t type, const void* data, uint32_t size) {
  return int(RegSetValueExW(Key(store), W(name), 0, type, static_cast<const BYTE*>(data), size));
}

int StoreDelete(OsStore* store, const char16_t* name) {
  return int(RegDeleteValueW(Key(store), W(name)));
}

int StoreEnum(OsStore* store, uint32_t index, char16_t* name, uint32_t nameCapacity,
              uint32_t* type) {
  DWORD length = nameCapacity, valueType = 0;
  const LONG status =
      RegEnumValueW(Key(store), index, W(name), &length, nullptr, &valueType, nullptr, nullptr);
  if (type) *type = valueType;
  if (status != ERROR_SUCCESS) return int(status);
  // Read up to its first null, such a name would be another value's.
  return Length16(name) == length ? kStoreOk : kStoreNameHoldsNull;
}

int StoreClose(OsStore* store) {
  if (!store) return kStoreOk;
  // The registry wrote every change when it was made.
  const int status = int(RegCloseKey(store->key));
  UnlockStore(store->lock);
  delete store;
  return status;
}

bool SameStoreName(std::u16string_view a, std::u16string_view b) { return SameName(a, b); }

}  // namespace os
}  // namespace velmora::vatix
