#include "platform/char_class.h"
#include "platform/posix/store_format.h"

namespace velmora::vatix::os {

namespace {

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToUpperAscii(a[i]) != ToUpperAscii(b[i])) return false;
  }
  return true;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool IsStorableName(std::u16string_view name) {
  if (name.size() > kMaxValueName) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    // A line feed would end the value's line; a lone surrogate has no UTF-8;
    // a name with a null in it could never be asked for, nor deleted.
    if (name[i] == u'\n' || name[i] == 0 || IsLowSurrogate(name[i])) return false;
    if (IsHighSurrogate(name[i])) {
      if (i + 1 == name.size() || !IsLowSurrogate(name[i + 1])) return false;
      ++i;
    }
  }
  return true;
}

size_t FindValue(const StoreValues& values, std::u16string_view name) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (SameName(values[i].name, name)) return i;
  }
  return values.size();
}

}  // namespace velmora::vatix::os
