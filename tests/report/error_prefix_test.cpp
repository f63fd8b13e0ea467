/*
 * Tests ShowErrorPrefix and ReportError against the fake host. Each case resets the host, fills in
 * %_batch, %_batchname and %_batchline, and then checks the text that lands on standard error and
 * that standard output stays empty. The parameterized cases write the bare prefix when the first
 * character of %_batch is 0. Otherwise they write the name, the line in brackets and two blanks
 * after it.
 */
#include "report/error_prefix.h"

#include <gtest/gtest.h>

#include "tests/support/fake_host.h"

namespace velmora::vatix {
namespace {

using test::Host;

// what names the case, the next three are the values given to the three batch variables, and
// expected is the whole text standard error must hold.
struct PrefixCase {
  const char* what;
  std::u16string batch, batchName, batchLine;
  std::u16string expected;
};

// Names the case in test listings.
void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.what; }

class ErrorPrefixTest : public testing::TestWithParam<PrefixCase> {};

TEST_P(ErrorPrefixTest, WritesTheLocationOnlyInsideABatchFile) {
  const PrefixCase& c = GetParam();
  // The host is reset before its table is filled, so output and variables from an earlier test
  // cannot leak into this one.
  test::ResetHost();
  Host().variables = {
      {u"%_batch", c.batch}, {u"%_batchname", c.batchName}, {u"%_batchline", c.batchLine}};
  EXPECT_EQ(ShowErrorPrefix(), 0);
  EXPECT_EQ(Host().err, c.expected);
  EXPECT_EQ(Host().out, u"");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorPrefixTest,
    testing::Values(PrefixCase{"outside a batch file", u"0", u"", u"", u"Vatix plugin: "},
                    PrefixCase{"only the first digit counts", u"0junk", u"x", u"1",
                               u"Vatix plugin: "},
                    PrefixCase{"inside a batch file", u"1", u"C:\\jobs\\daily.btm", u"12",
                               u"Vatix plugin: C:\\jobs\\daily.btm [12]  "},
                    PrefixCase{"a percent sign in the name is written as it is", u"1",
                               u"C:\\100%s%d.btm", u"3", u"Vatix plugin: C:\\100%s%d.btm [3]  "},
                    PrefixCase{"an unknown %_batch is no batch file's 0", u"%_batch", u"b.btm",
                               u"7", u"Vatix plugin: b.btm [7]  "}),
    [](const testing::TestParamInfo<PrefixCase>& info) {
      // Cases are named by index because GoogleTest names allow only letters, digits and
      // underscores, and the descriptions hold blanks.
      return "case" + std::to_string(info.index);
    });

// Only %_batch is in the table, so the fake host leaves the other two references unexpanded and
// they appear literally in the prefix.
TEST(ErrorPrefix, LeavesUnknownBatchVariablesAsTheHostLeftThem) {
  test::ResetHost();
  Host().variables = {{u"%_batch", u"1"}};
  ShowErrorPrefix();
  EXPECT_EQ(Host().err, u"Vatix plugin: %_batchname [%_batchline]  ");
}

TEST(ReportError, WritesThePrefixThenTheFormattedMessage) {
  test::ResetHost();
  Host().variables = {{u"%_batch", u"1"}, {u"%_batchname", u"run.btm"}, {u"%_batchline", u"4"}};
  // %s takes a char16_t string, %d an int and %u an unsigned; the prefix comes first, then the
  // formatted message, all on standard error.
  ReportError(u"Bad \"%s\" at %d of %u\r\n", u"X", -3, 7u);
  EXPECT_EQ(Host().err, u"Vatix plugin: run.btm [4]  Bad \"X\" at -3 of 7\r\n");
  EXPECT_EQ(Host().out, u"");
}

}  // namespace
}  // namespace velmora::vatix
