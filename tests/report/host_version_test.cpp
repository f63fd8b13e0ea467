/*
 * Tests GetHostVersion, which reads %_4ver into a major and minor number and %_build into a build
 * number through the fake host. Each case gives the expected return value and the three fields of
 * the global HostVersion. In every rejected case the return value and all three fields are -1, and
 * nothing is ever written to standard error.
 */
#include "report/host_version.h"

#include <gtest/gtest.h>

#include "tests/support/fake_host.h"

namespace velmora::vatix {
namespace {

using test::Host;

struct VersionCase {
  const char* what;
  std::u16string version, build;
  // result is what GetHostVersion returns; major, minor and buildNumber are the expected
  // HostVersion fields.
  int result, major, minor, buildNumber;
};

// Names the case in test listings.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.what; }

class HostVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(HostVersionTest, ParsesAndValidates) {
  const VersionCase& c = GetParam();
  test::ResetHost();
  Host().variables = {{u"%_4ver", c.version}, {u"%_build", c.build}};
  // HostVersion is shared global state, cleared here so values left by an earlier case cannot
  // satisfy the checks.
  HostVersion = {};
  EXPECT_EQ(GetHostVersion(), c.result) << c.what;
  EXPECT_EQ(HostVersion.major, c.major) << c.what;
  EXPECT_EQ(HostVersion.minor, c.minor) << c.what;
  EXPECT_EQ(HostVersion.build, c.buildNumber) << c.what;
  EXPECT_EQ(Host().err, u"") << "the probe never reports";
}

// Going by the cases, a major of 7 to 99 and a build of 0 to 999 are accepted. "13.04" gives minor
// 4, one separator of any kind splits the numbers, and a missing minor stays 0. Blanks and a plus
// sign are skipped, and an unexpanded reference holding no digits is rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostVersionTest,
    testing::Values(VersionCase{"current host", u"13.04", u"46", 0, 13, 4, 46},
                    VersionCase{"oldest valid", u"7.0", u"0", 0, 7, 0, 0},
                    VersionCase{"major too small", u"6.50", u"10", -1, -1, -1, -1},
                    VersionCase{"major too large", u"100.1", u"10", -1, -1, -1, -1},
                    VersionCase{"no separator: minor stays 0", u"13", u"46", 0, 13, 0, 46},
                    VersionCase{"any one separator", u"13,04", u"46", 0, 13, 4, 46},
                    VersionCase{"separator and nothing after", u"13.", u"46", 0, 13, 0, 46},
                    VersionCase{"build too large", u"13.04", u"1000", -1, -1, -1, -1},
                    VersionCase{"negative build", u"13.04", u"-1", -1, -1, -1, -1},
                    VersionCase{"negative minor", u"13.-1", u"46", -1, -1, -1, -1},
                    VersionCase{"blanks and a sign", u" +13.  4", u" 46", 0, 13, 4, 46},
                    VersionCase{"no digits: unknown variable", u"%_4ver", u"%_build", -1, -1, -1,
                                -1},
                    VersionCase{"saturates, still invalid", u"99999999999.1", u"1", -1, -1, -1, -1},
                    VersionCase{"largest valid", u"99.99", u"999", 0, 99, 99, 999}),
    [](const testing::TestParamInfo<VersionCase>& info) {
      // Named by index, as in the other parameterized suites, since the descriptions hold blanks.
      return "case" + std::to_string(info.index);
    });

}  // namespace
}  // namespace velmora::vatix
