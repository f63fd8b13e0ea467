#include "report/host_version.h"

#include <climits>
#include <cstdint>

#include "abi/host_services.h"
#include "platform/char_class.h"
#include "platform/utf.h"

namespace velmora::vatix {

HostVersionNumbers HostVersion;

namespace {

constexpr int kBufferLength = 1024;

// A signed decimal number at the start of text, as strtol reads one: blanks
// skipped, one sign, saturating at the 32-bit limits. *end is where reading
// stopped, text itself when there are no digits.
int ParseSigned(const char16_t* text, const char16_t** end) {
  const char16_t* p = text;
  while (IsSpace(*p)) ++p;
  const bool negative = *p == u'-';
  if (*p == u'+' || *p == u'-') ++p;
  if (!IsDigit(*p)) {
    *end = text;
    return 0;
  }
  int64_t value = 0;
  for (; IsDigit(*p); ++p) {
    if (value <= int64_t(INT_MAX) + 1) value = value * 10 + (*p - u'0');
  }
  *end = p;
  if (negative) return value > int64_t(INT_MAX) + 1 ? INT_MIN : int(-value);
  return value > INT_MAX ? INT_MAX : int(value);
}

bool IsValid(const HostVersionNumbers& v) {
  return v.major >= 7 && v.major <= 99 && v.minor >= 0 && v.minor <= 99 && v.build >= 0 &&
         v.build <= 999;
}

}  // namespace

int GetHostVersion() {
  char16_t buffer[kBufferLength] = {};
  Copy16(buffer, kBufferLength, u"%_4ver");
  ExpandVariables(buffer, 1);
  const char16_t* end = buffer;
  HostVersion.major = ParseSigned(buffer, &end);
  // Any one character separates major from minor.
  if (*end && end[1]) HostVersion.minor = ParseSigned(end + 1, &end);

  Copy16(buffer, kBufferLength, u"%_build");
  ExpandVariables(buffer, 1);
  HostVersion.build = ParseSigned(buffer, &end);

  if (IsValid(HostVersion)) return 0;
  HostVersion = {-1, -1, -1};
  return -1;
}

}  // namespace velmora::vatix
