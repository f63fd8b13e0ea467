// How the user spelled a name that reaches the host upper-cased.
#pragma once

#include <string>
#include <string_view>

namespace velmora::vatix {

// The word of typed that equals name without regard to letter case, as it
// stands there; empty when there is none, or when typed spells the name in
// more than one way, so that the spelling decides nothing.
std::u16string TypedSpelling(std::u16string_view name, std::u16string_view typed);

}  // namespace velmora::vatix
