#include <cstdint>

#include "commands/features.h"
#include "engine/pick_line.h"
#include "platform/utf.h"

namespace velmora::vatix {

char16_t LastLineText[MAX_ARG_LEN];

namespace {

// "%d" of a signed 32-bit number; out holds at least 12 characters.
void WriteDecimal(int32_t number, char16_t* out) {
  char16_t digits[10];
  int count = 0;
  // Negated as unsigned, so that the smallest value needs no special case.
  uint32_t magnitude = number < 0 ? 0u - uint32_t(number) : uint32_t(number);
  do {
    digits[count++] = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) *out++ = u'-';
  while (count > 0) *out++ = digits[--count];
  *out = 0;
}

}  // namespace

int LastVLineVariable(char16_t* buffer) {
  if (!buffer) return -1;
  WriteDecimal(LastLineNumber, buffer);
  return 0;
}

int LastVatixVariable(char16_t* buffer) {
  if (!buffer) return -1;
  Copy16(buffer, MAX_ARG_LEN, LastLineText);
  return 0;
}

}  // namespace velmora::vatix
