#include "platform/char_class.h"

#include <algorithm>

#include "platform/char_class_table.h"
#include "platform/name_case_table.h"

namespace velmora::vatix {

namespace {

template <typename Unit>
bool SameFolded(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToUpperAscii(char16_t(a[i])) != ToUpperAscii(char16_t(b[i]))) return false;
  }
  return true;
}

// A search whose steps choose without a branch: the scan asks for the
// first character of each line, and text mixes scripts whose characters
// would take a branched search down different paths, each wrong guess of
// the processor costing more than the search.
[[gnu::always_inline]] inline bool InRanges(const uint64_t* blocks, const CharRange* ranges,
                                            size_t count, char16_t c) {
  // A unit of a block that holds none of the class (a Cyrillic or Greek
  // letter, for white space) needs no search.
  if ((blocks[c >> 14] >> (c >> 8 & 63) & 1) == 0) return false;
  // The last range that starts at c or before it, if any does.
  const CharRange* range = ranges;
  for (size_t left = count; left > 1; left -= left / 2) {
    range = range[left / 2].first <= c ? range + left / 2 : range;
  }
  return count > 0 && range->first <= c && c <= range->last;
}

}  // namespace

bool IsSpace(char16_t c) { return InRanges(kSpaceBlocks, kSpaceRanges, kSpaceRangesCount, c); }
bool IsAlpha(char16_t c) { return InRanges(kAlphaBlocks, kAlphaRanges, kAlphaRangesCount, c); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAlnum(char16_t c) { return InRanges(kAlnumBlocks, kAlnumRanges, kAlnumRangesCount, c); }
bool IsGraph(char16_t c) { return InRanges(kGraphBlocks, kGraphRanges, kGraphRangesCount, c); }

std::u16string UpperCased(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) c = ToUpperAscii(c);
  return upper;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) { return SameFolded(a, b); }

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return SameFolded(a, b); }

char16_t NameUpper(char16_t c) {
  // ASCII, the letters of most names, without the search.
  if (c < 0x80) return ToUpperAscii(c);
  // The first range that ends at c or after it.
  const CaseRange* range =
      std::lower_bound(kUpperCaseRanges, kUpperCaseRanges + kUpperCaseRangesCount, c,
                       [](const CaseRange& r, char16_t unit) { return r.last < unit; });
  if (range == kUpperCaseRanges + kUpperCaseRangesCount || range->first > c) return c;
  return char16_t(range->upperOfFirst + (c - range->first));
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, {}, NameUpper, NameUpper);
}

}  // namespace velmora::vatix
