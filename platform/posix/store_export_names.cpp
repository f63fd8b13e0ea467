#include "platform/posix/store_export.h"
#include "platform/utf.h"

namespace velmora::vatix::os {

bool ReadsBackAsWritten(std::u16string_view text) {
  return FromSystemBytes(ToSystemBytes(text)) == text;
}

bool IsStorableName(std::u16string_view name) {
  // A line feed would end the value's line; a lone surrogate that carries
  // no byte of a system name has no bytes to be written as; a name with a
  // null in it could never be asked for, nor deleted.
  constexpr std::u16string_view kLineFeedOrNull(u"\n\0", 2);
  return name.size() <= kMaxValueName &&
         name.find_first_of(kLineFeedOrNull) == std::u16string_view::npos &&
         ReadsBackAsWritten(name);
}

}  // namespace velmora::vatix::os
