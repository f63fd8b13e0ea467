// Reading an environment variable whole, however long its value.
#pragma once

#include <string>

namespace velmora::vatix {

// The value of the variable, empty when it is not set.
std::u16string EnvironmentValue(const std::u16string& name);

}  // namespace velmora::vatix
