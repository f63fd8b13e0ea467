// The text of the store's file: a registry export in UTF-8, holding the one
// key of the store. Which names it can hold (store_export_names.cpp), reading
// it (store_export_parse.cpp) and writing it (store_export_format.cpp); the
// file itself is store_file.h's.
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

// Whether the text reads back unit for unit from the bytes it is written
// as: UTF-8, and the bytes of a file name that is no UTF-8 as they stand
// (carried as the lone surrogates U+DC80-U+DCFF), so that such a name has
// a history of its own that no UTF-8 name can share.
bool ReadsBackAsWritten(std::u16string_view text);

// Whether a value of this name can be written to the file and read back.
bool IsStorableName(std::u16string_view name);

// What a store file holds: the values of the key, and the other lines of
// the file (other keys, comments), which are written back around the key as
// they were.
struct StoreContent {
  StoreValues values;
  std::string before;  // the lines between the header and the key
  std::string after;   // the lines after the key's first section
  // Whether every line could be read; false for a text that is no export
  // at all.
  bool everyLineRead = true;
  // Whether, besides, every line but the key's values can be written back
  // unchanged: a comment inside the key or the key a second time (the key
  // is written anew as one section of values), or another key of the older
  // export, cannot.
  bool whole = true;
};

// The content of a file: a registry export in UTF-8 or in UTF-16LE with a
// byte-order mark ("Windows Registry Editor Version 5.00"), or an older one
// in 8-bit text ("REGEDIT4"), whose lines outside the key cannot be written
// back in the other form.
StoreContent ParseStore(std::string_view text);

std::string FormatStore(const StoreContent& content);

}  // namespace velmora::vatix::os
