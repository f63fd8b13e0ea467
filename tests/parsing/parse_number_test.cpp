/*
 * Tests ParseNumber, which accepts a text only when all of it is a decimal number, or hexadecimal
 * after 0x or 0X, that fits in 32 bits. It returns 0 and stores the value, or returns -1 and
 * leaves the output untouched. Signs, blanks, non-ASCII digits and trailing characters are all
 * refused.
 */
#include "parsing/parse_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace velmora::vatix {
namespace {

struct Case {
  const char16_t* text;
  std::optional<uint32_t> expected;  // nullopt: no number
  const char* shows;
};

// Two rows show the 0x rule. In "0x0x10" the base-16 conversion takes the second 0x and reads 16.
// In "0x0xg" no digit follows that 0x, so the text is refused.
const Case kCases[] = {
    {u"0", 0u, "zero"},
    {u"42", 42u, "decimal"},
    {u"007", 7u, "leading zeros stay decimal"},
    {u"4294967295", 4294967295u, "the largest 32-bit value"},
    {u"4294967296", std::nullopt, "2 to the 32 does not fit"},
    {u"99999999999999999999999", std::nullopt, "far beyond 64 bits"},
    {u"0x1f", 31u, "hexadecimal, lower case"},
    {u"0XfF", 255u, "hexadecimal, mixed case"},
    {u"0x100", 256u, "hexadecimal with zeros"},
    {u"0xFFFFFFFF", 4294967295u, "the largest hexadecimal value"},
    {u"0x100000000", std::nullopt, "hexadecimal beyond 32 bits"},
    {u"0x0x10", 16u, "the base-16 conversion takes one more 0x"},
    {u"0x0xg", std::nullopt, "but not one without a digit after it"},
    {u"0x", std::nullopt, "0x alone"},
    {u"0xg", std::nullopt, "0x and no hexadecimal digit"},
    {u"0x 1", std::nullopt, "0x and a blank"},
    {u"", std::nullopt, "the empty text"},
    {u" 1", std::nullopt, "a leading blank"},
    {u"1 ", std::nullopt, "a trailing blank"},
    {u"+1", std::nullopt, "a plus sign"},
    {u"-1", std::nullopt, "a minus sign"},
    {u"12a", std::nullopt, "a trailing letter"},
    {u"1f", std::nullopt, "hexadecimal digits without 0x"},
    {u"0x1fz", std::nullopt, "a trailing letter after hexadecimal"},
    {u"\u0661\u0662", std::nullopt, "digits other than 0 to 9"},
    {u"1\u0662", std::nullopt, "a trailing digit other than 0 to 9"},
    {u"abc", std::nullopt, "a word"},
};

TEST(ParseNumberTest, ReadsDecimalAndHexadecimal) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.shows);
    // The 12345 is a sentinel: if a refused text changed the output, this value would differ.
    uint32_t value = 12345;
    const int result = ParseNumber(c.text, &value);
    if (c.expected) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(value, *c.expected);
    } else {
      EXPECT_EQ(result, -1);
      EXPECT_EQ(value, 12345u) << "the result must stay untouched";
    }
  }
}

// A null output pointer is refused with -1 even when the text is a valid number.
TEST(ParseNumberTest, NullResultIsRefused) { EXPECT_EQ(ParseNumber(u"12", nullptr), -1); }

}  // namespace
}  // namespace velmora::vatix
