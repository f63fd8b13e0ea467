/*
 * Tests the two variables that report the last pick. LastVLineVariable writes LastLineNumber as a
 * signed decimal, and LastVatixVariable writes LastLineText. Each writes into a caller's buffer
 * and returns 0, or -1 for a null buffer. The helpers seed the buffer with "untouched", so a
 * variable that wrote nothing would show it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "commands/features.h"
#include "engine/pick_line.h"
#include "tests/commands/feature_test.h"
#include "tests/support/line_buffer.h"
#include "tests/support/uniform_draw.h"

namespace velmora::vatix::test {
namespace {

class LastPickVariablesTest : public FeatureTest {
 protected:
  std::u16string LastVLine() {
    LineBuffer buffer(u"untouched");
    EXPECT_EQ(LastVLineVariable(buffer.data()), 0);
    return buffer.Text();
  }
  std::u16string LastVatix() {
    LineBuffer buffer(u"untouched");
    EXPECT_EQ(LastVatixVariable(buffer.data()), 0);
    return buffer.Text();
  }
};

TEST_F(LastPickVariablesTest, NullBuffersAreRefused) {
  EXPECT_EQ(LastVLineVariable(nullptr), -1);
  EXPECT_EQ(LastVatixVariable(nullptr), -1);
}

TEST_F(LastPickVariablesTest, LastVLineWritesASignedDecimal) {
  struct Case {
    int32_t number;
    std::u16string expected;
  };
  // The int32_t extremes show that the whole value is printed, sign included, with no cut or wrap.
  for (const Case& c : {Case{-1, u"-1"}, Case{0, u"0"}, Case{7, u"7"}, Case{131071, u"131071"},
                        Case{std::numeric_limits<int32_t>::max(), u"2147483647"},
                        Case{std::numeric_limits<int32_t>::min(), u"-2147483648"}}) {
    LastLineNumber = c.number;
    EXPECT_EQ(LastVLine(), c.expected);
  }
}

TEST_F(LastPickVariablesTest, VariablesFollowThePicks) {
  Write("lines.txt",
        "first\n\n   \nsecond\t\xC2\xA7"
        "Ann\nthird\n");
  EXPECT_EQ(LastVLine(), u"-1");
  EXPECT_EQ(LastVatix(), u"");

  // The function records its pick but is not the command's last line.
  LineBuffer buffer(Name("lines.txt"));
  System().randomValues = {ValueForRank(2, 3)};
  ASSERT_EQ(VatixFunction(buffer.data()), 0);
  EXPECT_EQ(LastVLine(), u"2");
  EXPECT_EQ(LastVatix(), u"");

  // The command's line comes back raw, however it was shown.
  System().randomValues = {ValueForRank(1, 3)};
  ASSERT_EQ(VatixCommand((u"/Q /W40 " + Arg("lines.txt")).c_str()), 0);
  EXPECT_EQ(LastVLine(), u"1");
  EXPECT_EQ(LastVatix(), u"second\t\u00A7Ann");

  // An explicit line is shown but not recorded.
  ASSERT_EQ(VatixCommand((u"/#0 " + Arg("lines.txt")).c_str()), 0);
  EXPECT_EQ(LastVLine(), u"1");
  // The text does follow the explicit line, unlike the number, which stays at 1 from the command's
  // earlier pick.
  EXPECT_EQ(LastVatix(), u"first");
}

}  // namespace
}  // namespace velmora::vatix::test
