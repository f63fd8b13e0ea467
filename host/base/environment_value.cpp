/*
 * Reads a variable through the platform, growing the buffer until the value fits.
 */
#include "host/base/environment_value.h"

#include <vector>

#include "platform/platform.h"

namespace velmora::vatix {

std::u16string EnvironmentValue(const std::u16string& name) {
  std::vector<char16_t> buffer(256);
  for (;;) {
    const uint32_t n = Platform().getEnv(name.c_str(), buffer.data(), uint32_t(buffer.size()));
    // A count below the buffer's size is the value's length; any other count becomes the new size.
    if (n < buffer.size()) return std::u16string(buffer.data(), n);
    buffer.resize(n);
  }
}

}  // namespace velmora::vatix
