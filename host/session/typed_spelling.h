// How the user spelled a name that reaches the host upper-cased.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::vatix {

// The word of typed that equals name without regard to letter case, as it
// stands there (a path that reaches the host in the drive form "Z:/..."
// matches its word "/..."); name as it is when typed holds no such word,
// for then the plugin upper-cased none and it came as given (the VATIX
// variable, a list file's line); nullopt when typed spells it in more than
// one way, so that its spelling is not known.
std::optional<std::u16string> TypedSpelling(std::u16string_view name, std::u16string_view typed);

}  // namespace velmora::vatix
