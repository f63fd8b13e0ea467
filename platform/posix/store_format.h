// The store's file: a registry export ("Windows Registry Editor Version
// 5.00") in UTF-8, holding the one key of the store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::vatix::os {

struct StoreValue {
  std::u16string name;
  uint32_t type = 0;
  std::vector<uint8_t> data;
};

// In the order the values were first set; the enumeration order.
using StoreValues = std::vector<StoreValue>;

inline constexpr size_t kMaxValueName = 16383;  // characters, as in the registry

// Whether every surrogate of the text is half of a pair, so that its UTF-8
// form reads back unit for unit.
bool PairsEverySurrogate(std::u16string_view text);

// Whether a value of this name can be written to the file and read back.
bool IsStorableName(std::u16string_view name);

// The index of the value of this name, ignoring letter case; values.size()
// when there is none.
size_t FindValue(const StoreValues& values, std::u16string_view name);

// The values of the key in the file's text. What cannot be read, the whole
// file when its first line is not the format's, counts as absent.
StoreValues ParseStore(std::string_view text);

std::string FormatStore(const StoreValues& values);

}  // namespace velmora::vatix::os
