#include "parsing/parse_number.h"

#include "platform/char_class.h"

namespace velmora::vatix {

namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  const char16_t lower = ToLowerAscii(c);
  return lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : -1;
}

bool IsHexPrefix(const char16_t* p) {
  return p[0] == u'0' && ToUpperAscii(p[1]) == u'X' && HexDigit(p[2]) >= 0;
}

}  // namespace

int ParseNumber(const char16_t* text, uint32_t* result) {
  if (!result || !text) return -1;
  unsigned base = 10;
  const char16_t* p = text;
  if (IsHexPrefix(p)) {
    base = 16;
    p += 2;
    // The base-16 conversion takes one more "0x" of its own.
    if (IsHexPrefix(p)) p += 2;
  } else if (!IsDigit(p[0])) {
    return -1;
  }
  uint64_t value = 0;
  for (; *p; ++p) {
    const int digit = HexDigit(*p);
    // A character that is no digit of the base ends the number early.
    if (digit < 0 || unsigned(digit) >= base) return -1;
    value = value * base + digit;
    if (value > UINT32_MAX) return -1;
  }
  *result = uint32_t(value);
  return 0;
}

}  // namespace velmora::vatix
