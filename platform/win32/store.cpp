#include <windows.h>

#include "platform/char_class.h"
#include "platform/os.h"
#include "platform/utf.h"
#include "platform/win32/wide.h"

namespace velmora::vatix::os {

namespace {

HKEY Key(OsStore* store) { return reinterpret_cast<HKEY>(store); }

OsStore* Open(REGSAM access) {
  HKEY key = nullptr;
  // The handle is trusted only on success: a failed call is no key.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"" VATIX_STORE_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      access, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return nullptr;
  }
  return reinterpret_cast<OsStore*>(key);
}

}  // namespace

OsStore* StoreOpen() { return Open(KEY_ALL_ACCESS); }

OsStore* StoreOpenToRead() { return Open(KEY_READ); }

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
  // The registry wrote every change when it was made.
  return store ? int(RegCloseKey(Key(store))) : kStoreOk;
}

bool SameStoreName(std::u16string_view a, std::u16string_view b) { return SameName(a, b); }

}  // namespace velmora::vatix::os
