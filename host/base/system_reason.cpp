/*
 * Asks the platform for an error code's text in a 512-unit buffer, else writes the code in
 * decimal.
 */
#include "host/base/system_reason.h"

#include "host/base/decimal.h"
#include "platform/platform.h"

namespace velmora::vatix {

std::u16string SystemReason(uint32_t code) {
  char16_t text[512] = {};
  if (Platform().errorText(code, text, 512)) return text;
  return u"error " + Decimal(code);
}

}  // namespace velmora::vatix
