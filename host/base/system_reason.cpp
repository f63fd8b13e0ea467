#include "host/base/system_reason.h"

#include "platform/platform.h"

namespace velmora::vatix {

std::u16string SystemReason(uint32_t code) {
  char16_t text[512] = {};
  if (Platform().errorText(code, text, 512)) return text;
  const std::string number = "error " + std::to_string(code);
  return std::u16string(number.begin(), number.end());
}

}  // namespace velmora::vatix
