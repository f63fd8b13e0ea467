#include "host/session/typed_spelling.h"

#include <vector>

#include "platform/char_class.h"

namespace velmora::vatix {

namespace {

// The drive form the host hands a Linux path to the plugin in.
constexpr std::u16string_view kRootDrive = u"Z:/";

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

// The spellings typed gives name as words of its own: none, one, or two
// when it gives more than one.
std::vector<std::u16string_view> Spellings(std::u16string_view name, std::u16string_view typed) {
  const std::u16string upperName = UpperCased(name);
  const std::u16string upperTyped = UpperCased(typed);
  std::vector<std::u16string_view> spellings;
  for (size_t at = upperTyped.find(upperName); at != std::u16string::npos;
       at = upperTyped.find(upperName, at + 1)) {
    if (!StandsAlone(typed, at, name.size())) continue;
    const std::u16string_view found = typed.substr(at, name.size());
    if (spellings.empty() || found != spellings.front()) spellings.push_back(found);
    if (spellings.size() > 1) break;
  }
  return spellings;
}

}  // namespace

std::optional<std::u16string> TypedSpelling(std::u16string_view name, std::u16string_view typed) {
  if (name.empty()) return std::u16string();
  std::u16string prefix;
  std::vector<std::u16string_view> spellings = Spellings(name, typed);
  if (spellings.empty() && EqualIgnoringCase(name.substr(0, kRootDrive.size()), kRootDrive)) {
    prefix = name.substr(0, kRootDrive.size() - 1);
    spellings = Spellings(name.substr(prefix.size()), typed);
  }
  if (spellings.empty()) return std::u16string(name);
  if (spellings.size() > 1) return std::nullopt;
  return prefix + std::u16string(spellings.front());
}

}  // namespace velmora::vatix
