// The store's file: a registry export in UTF-8, holding the one key of the
// store.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/os.h"
#include "platform/posix/store_values.h"

namespace velmora::vatix::os {

// The file's first line, and the one key whose values it holds.
inline constexpr std::string_view kStoreHeader = "Windows Registry Editor Version 5.00";
inline constexpr std::string_view kStoreKey = "HKEY_CURRENT_USER\\" VATIX_STORE_KEY;

inline constexpr size_t kMaxValueName = 16383;  // characters, as in the registry

// Whether every surrogate of the text is half of a pair, so that its UTF-8
// form reads back unit for unit.
bool PairsEverySurrogate(std::u16string_view text);

// Whether a value of this name can be written to the file and read back.
bool IsStorableName(std::u16string_view name);

// The values of the key in the text of a file: a registry export in UTF-8
// or in UTF-16LE with a byte-order mark ("Windows Registry Editor Version
// 5.00"), or an older one in 8-bit text ("REGEDIT4"). Lines of other keys
// are left out. whole, when given, tells whether every line of the key
// could be read; when the text is no export at all there are no values and
// it is false.
StoreValues ParseStore(std::string_view text, bool* whole = nullptr);

std::string FormatStore(const StoreValues& values);

}  // namespace velmora::vatix::os
