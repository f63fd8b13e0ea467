/*
 * Checks FormatWide, which takes a va_list, by calling it through the variadic Format helper. Each
 * row passes one string, one signed and one unsigned value, and compares the result with the
 * expected text. A conversion FormatWide does not handle must stay in the output as written and
 * use up no argument.
 */
#include "host/session/wide_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace velmora::vatix {
namespace {

// Every case passes a string, a signed and an unsigned value; a format
// takes what it names, in that order, from the first.
struct FormatCase {
  const char* shows;
  const char16_t* format;
  const char16_t* text;
  int32_t number;
  uint32_t count;
  std::u16string expected;
};

// va_start must name the last fixed parameter, and va_end must run before returning. FormatWide
// reads only the arguments the format asks for, so passing more than it uses is harmless.
std::u16string Format(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string out = FormatWide(format, args);
  va_end(args);
  return out;
}

// In the "other conversions" row only the final %s takes an argument, the "!", which shows the
// unknown conversions skipped none.
const FormatCase kCases[] = {
    {"text without a conversion", u"plain \"text\"\r\n", u"", 0, 0, u"plain \"text\"\r\n"},
    {"a string", u"[%s]", u"sayings.txt", 0, 0, u"[sayings.txt]"},
    {"a null string", u"[%s]", nullptr, 0, 0, u"[(null)]"},
    {"a percent sign in a string is text", u"%s", u"100%d", 0, 0, u"100%d"},
    {"each conversion in turn", u"%s: %d of %u", u"n", -42, 42, u"n: -42 of 42"},
    {"zeros", u"%s%d %u", u"", 0, 0, u"0 0"},
    {"the extremes", u"%s%d %u", u"", INT32_MIN, UINT32_MAX, u"-2147483648 4294967295"},
    {"a doubled percent sign", u"100%%", u"", 0, 0, u"100%"},
    {"other conversions stand as written and take nothing", u"%x %c %5d %-s %i%s", u"!", 0, 0,
     u"%x %c %5d %-s %i!"},
    {"a lone percent sign at the end", u"end%", u"", 0, 0, u"end"},
};

TEST(FormatWide, WritesTheConversionsThePluginUses) {
  for (const FormatCase& c : kCases) {
    EXPECT_EQ(Format(c.format, c.text, c.number, c.count), c.expected) << c.shows;
  }
}

// No arguments follow here, so a null format must read nothing from the list.
TEST(FormatWide, NoFormatIsNoText) { EXPECT_EQ(Format(nullptr), u""); }

}  // namespace
}  // namespace velmora::vatix
