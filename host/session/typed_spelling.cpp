#include "host/session/typed_spelling.h"

#include "platform/char_class.h"

namespace velmora::vatix {

namespace {

// Whether the part of typed from at, length units long, is a word of its
// own: a list file's name "@a.txt.lst" does not spell "A.TXT". Names stand
// between blanks, quotes and commas, after the "@" of a list file, and
// within a function's brackets.
bool StandsAlone(std::u16string_view typed, size_t at, size_t length) {
  const auto separates = [](char16_t c) { return IsSpace(c) || c == u'"' || c == u','; };
  const size_t end = at + length;
  const bool startsAlone =
      at == 0 || separates(typed[at - 1]) || typed[at - 1] == u'@' || typed[at - 1] == u'[';
  const bool endsAlone = end == typed.size() || separates(typed[end]) || typed[end] == u']';
  return startsAlone && endsAlone;
}

}  // namespace

std::u16string TypedSpelling(std::u16string_view name, std::u16string_view typed) {
  if (name.empty()) return {};
  const std::u16string upperName = UpperCased(name);
  const std::u16string upperTyped = UpperCased(typed);
  std::u16string_view spelling;
  for (size_t at = upperTyped.find(upperName); at != std::u16string::npos;
       at = upperTyped.find(upperName, at + 1)) {
    if (!StandsAlone(typed, at, name.size())) continue;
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
