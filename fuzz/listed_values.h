// Every value of a store read through the store's own calls: enumeration,
// then a query by the name it gave, which must agree on type and size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "abi/limits.h"
#include "fuzz/fuzz_check.h"
#include "platform/platform.h"

namespace velmora::vatix::fuzz {

struct Value {
  std::u16string name;
  uint32_t type;
  std::vector<uint8_t> data;
  bool operator==(const Value&) const = default;
};

inline std::vector<Value> ListValues(OsStore* store) {
  std::vector<Value> values;
  std::vector<char16_t> name(kTrueNameLength);
  uint32_t type = 0;
  for (uint32_t index = 0;
       Platform().storeEnum(store, index, name.data(), kTrueNameLength, &type) == kStoreOk;
       ++index) {
    Value value{name.data(), type, {}};
    uint32_t queriedType = 0, size = 0;
    FUZZ_CHECK(Platform().storeQuery(store, name.data(), &queriedType, nullptr, &size) == kStoreOk);
    FUZZ_CHECK(queriedType == type);
    value.data.resize(size);
    uint32_t got = size;
    FUZZ_CHECK(Platform().storeQuery(store, name.data(), &queriedType, value.data.data(), &got) ==
               kStoreOk);
    FUZZ_CHECK(got == size);
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace velmora::vatix::fuzz
