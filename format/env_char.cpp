#include "commands/parsing/parse_number.h"
#include "format/typographic_quotes.h"
#include "platform/char_class.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {
constexpr uint32_t kValueCapacity = 1024;
// Control characters make no sense as quote marks.
constexpr uint32_t kLowestCode = 32;
constexpr uint32_t kHighestCode = 65535;
}  // namespace

int GetEnvChar(const char16_t* name, char16_t* target) {
  if (!name || !name[0] || !target) return 0;
  char16_t value[kValueCapacity] = {};
  const uint32_t length = Platform().getEnv(name, value, kValueCapacity);
  // Absent, empty, or longer than any sensible setting: keep the default.
  if (length == 0 || length >= kValueCapacity) return 0;
  // A single digit is read as a number below 32, so never as the digit.
  if (length == 1 && value[0] >= kLowestCode && !IsDigit(value[0])) {
    *target = value[0];
    return 0;
  }
  const char16_t* number = value;
  while (IsSpace(*number)) ++number;
  uint32_t code = 0;
  if (!IsDigit(*number) || ParseNumber(number, &code) != 0) return -1;
  if (code < kLowestCode || code > kHighestCode) return -1;
  *target = char16_t(code);
  return 0;
}

}  // namespace velmora::vatix
