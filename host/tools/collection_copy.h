// A fortune collection's sayings as the Linux command reads them in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::vatix {

// The sayings of a collection, a UTF-8 line each as --from-fortune writes
// them, as many as a pick can choose among and no more than
// kMostCopyBytes; sayings receives their number.
std::string ConvertedCollection(std::string_view collection, uint32_t& sayings);

}  // namespace velmora::vatix
