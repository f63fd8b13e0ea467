// ParseNumber over any text, against the C library's own conversion that
// it stands for: decimal, or hexadecimal after "0x", the whole text, 32 bits.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "parsing/parse_number.h"

namespace velmora::vatix::fuzz {
namespace {

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiHexDigit(char16_t c) {
  return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The number wcstoul makes of the text, or false for no number.
bool Expected(const std::u16string& text, uint32_t* value) {
  const std::wstring wide(text.begin(), text.end());
  const wchar_t* start = wide.c_str();
  int base = 10;
  if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X') &&
      IsAsciiHexDigit(text[2])) {
    start += 2;
    base = 16;
  } else if (text.empty() || !IsAsciiDigit(text[0])) {
    return false;
  }
  wchar_t* end = nullptr;
  errno = 0;
  const unsigned long converted = std::wcstoul(start, &end, base);
  if (errno != 0 || *end != 0 || converted > UINT32_MAX) return false;
  *value = uint32_t(converted);
  return true;
}

}  // namespace
}  // namespace velmora::vatix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::vatix;
  fuzz::FuzzInput input(data, size);
  const std::u16string text = input.Text();
  constexpr uint32_t kUntouched = 0xA5A5A5A5;
  uint32_t value = kUntouched;
  const int result = ParseNumber(text.c_str(), &value);
  uint32_t expected = kUntouched;
  const bool number = fuzz::Expected(text, &expected);
  FUZZ_CHECK(result == (number ? 0 : -1));
  FUZZ_CHECK(value == expected);
  FUZZ_CHECK(ParseNumber(text.c_str(), nullptr) == -1);
  return 0;
}
