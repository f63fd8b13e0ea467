// Tabs, attributions and line-break marks in a marked-up line (a buffer of
// MAX_ARG_LEN characters, changed in place).
#pragma once

#include <cstddef>
#include <string_view>

#include "abi/limits.h"

namespace velmora::vatix {

inline constexpr char16_t kAttributionMark = u'\u00A7';
inline constexpr char16_t kLineBreakMark = u'\u00B6';

// Replaces tabs by spaces up to the next stop. -1 (line untouched) for a null
// or empty line or a tab size outside 1 to kMaxTabSize.
int ExpandTabs(char16_t* line, int tabSize, int breakMarkFlag);
// Removes every attribution with the line-break mark that closes it. Always
// 0; a null line is left alone.
int HideAttribution(char16_t* line);
// Puts each attribution on a line of its own after a blank line, indented
// and introduced by an em dash (typographic) or a double hyphen.
int SetOffAttribution(char16_t* line, int typographic);
// Turns both marks into CR LF.
int MarksToNewlines(char16_t* line);

// How many characters a line takes once shown unwrapped: its attribution set
// off the longer way and both marks turned into CR LF.
size_t ShownLength(std::u16string_view line);

}  // namespace velmora::vatix
