#include "host/session/typed_spelling.h"

#include "platform/char_class.h"

namespace velmora::vatix {

std::u16string TypedSpelling(std::u16string_view name, std::u16string_view typed) {
  if (name.empty()) return {};
  const std::u16string upperName = UpperCased(name);
  const std::u16string upperTyped = UpperCased(typed);
  std::u16string_view spelling;
  for (size_t at = upperTyped.find(upperName); at != std::u16string::npos;
       at = upperTyped.find(upperName, at + 1)) {
    const std::u16string_view found = typed.substr(at, name.size());
    if (spelling.empty()) {
      spelling = found;
    } else if (found != spelling) {
      return {};
    }
  }
  return std::u16string(spelling);
}

}  // namespace velmora::vatix
