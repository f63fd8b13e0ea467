/*
 * Checks two host queries the command relies on. GetConsoleWidth gives the platform's screen width
 * only when the fake host says standard output is a console. WantUnicodeBOM decides the byte order
 * mark from three things: the host's Unicode output flag, the probed host version and the
 * utf8output option. Each test walks a table of cases under SCOPED_TRACE.
 */
#include "commands/console_output.h"

#include <gtest/gtest.h>

#include "tests/commands/feature_test.h"

namespace velmora::vatix::test {
namespace {

using ConsoleOutputTest = FeatureTest;

TEST_F(ConsoleOutputTest, ConsoleWidthOnlyForAConsole) {
  struct Case {
    bool console;
    int platformWidth;
    int expected;
    const char* shows;
  };
  const Case cases[] = {
      {false, 120, 0, "standard output is no console"},
      {true, 120, 120, "the screen buffer's width"},
      {true, 20, 20, "a narrow console is not range-tested"},
      {true, 300, 300, "nor a wide one"},
      {true, 0, 0, "the width cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    // Only the console flag gates the width, and no bounds are applied, so 20, 300 and 0 come back
    // unchanged.
    Host().console = c.console;
    System().consoleWidth = c.platformWidth;
    EXPECT_EQ(GetConsoleWidth(), c.expected);
  }
}

TEST_F(ConsoleOutputTest, ByteOrderMarkFollowsTheHostsOutputSettings) {
  struct Case {
    bool unicodeOutput;
    HostVersionNumbers version;
    const char16_t* utf8Option;  // null: the host does not know the option
    int expected;
    const char* shows;
  };
  // Without Unicode output the mark needs version 13.4.46 or later, compared by major, then minor,
  // then build. It also needs the option to read exactly yes, in any letter case; an unprobed
  // {0,0,0} or failed {-1,-1,-1} version never qualifies.
  const Case cases[] = {
      {true, {0, 0, 0}, u"no", 1, "Unicode output, whatever the version"},
      {false, {0, 0, 0}, u"yes", 0, "a version not yet probed"},
      {false, {-1, -1, -1}, u"yes", 0, "an unreadable version"},
      {false, {13, 4, 45}, u"yes", 0, "one build before the option"},
      {false, {13, 3, 999}, u"yes", 0, "an older minor version"},
      {false, {12, 99, 999}, u"yes", 0, "an older major version"},
      {false, {13, 4, 46}, u"yes", 1, "the first version with the option"},
      {false, {13, 5, 0}, u"YES", 1, "a later minor version, any case"},
      {false, {30, 0, 0}, u"Yes", 1, "a later major version"},
      {false, {13, 4, 46}, u"no", 0, "UTF-8 output off"},
      {false, {13, 4, 46}, u"", 0, "an empty answer"},
      {false, {13, 4, 46}, u"yess", 0, "more than yes"},
      {false, {13, 4, 46}, nullptr, 0, "the reference left unexpanded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    // Clearing the host between cases matters for the nullptr case: otherwise the previous case's
    // option value would still be set.
    ResetHost();
    Host().unicodeOutput = c.unicodeOutput;
    if (c.utf8Option) Host().variables[u"%@option[utf8output]"] = c.utf8Option;
    HostVersion = c.version;
    // The result is an int, so only its truth is compared.
    EXPECT_EQ(WantUnicodeBOM() != 0, c.expected != 0);
  }
}

}  // namespace
}  // namespace velmora::vatix::test
