#include "host/cli/match_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::vatix {
namespace {

struct Row {
  std::u16string pattern;
  bool taken;
  std::u16string line;  // for a taken pattern: a line it must match
};

// The guards refuse what could take time or memory out of proportion, and
// nothing that a plain pattern needs; a pattern taken matches where it
// would alone, whatever the wrapping does to anchors and alternatives.
TEST(MatchPatternTest, RefusesWhatGrowsAndTakesTheRest) {
  const Row rows[] = {
      {u"(a*)\\1b", false, u""},
      {u"x(y)\\9", false, u""},
      {u"((a{1,100}){1,100}){1,100}", false, u""},
      {u"(a{2}){51}", false, u""},
      {u"a{101}", false, u""},
      // A count over a piece that matches nothing compiles in time that
      // grows with its cube: a few hundred took seconds, 999 minutes.
      {u"(x?){1,999}", false, u""},
      {u"(.*){1,101}", false, u""},
      {u"(((.*){1,10}){1,10}){1,10}", false, u""},
      {u"(a{1,10}){1,10}", true, u"a"},
      {u"(.*){1,100}", true, u"a"},
      {u"[\\1]", true, u"1"},              // no back-reference inside brackets
      {u"[{]99999}", true, u"{99999}"},    // no bound inside brackets
      {u"[]{]9999}", true, u"]9999}"},     // "]" first is a member
      {u"[[:digit:]]{3}", true, u"x123"},  // a class holds its own "]"
      {u"\\{1000000}", true, u"{1000000}"},
      {u"a|^b", true, u"b"},
      {u"^$|x", true, u"x"},
      {u"(a|aa)*b", true, u"aab"},
      {u"", true, u"anything"},
      {std::u16string(kMaxPatternLength, u'a'), true, std::u16string(kMaxPatternLength, u'a')},
      {std::u16string(kMaxPatternLength + 1, u'a'), false, u""},
      {std::u16string(u"a\0b", 3), false, u""},
      {u"(", false, u""},
      {u"a)|b", true, u"a)"},  // a ")" that closes nothing is itself
      {u"a)|b", true, u"b"},
  };
  for (const Row& row : rows) {
    TextPattern compiled;
    std::u16string error;
    const bool taken = CompileMatchPattern(row.pattern, false, u"-m", compiled, error);
    const std::string shown(row.pattern.begin(), row.pattern.end());
    EXPECT_EQ(taken, row.taken) << shown;
    EXPECT_EQ(error.empty(), row.taken) << shown;
    if (taken) {
      EXPECT_TRUE(compiled.Matches(row.line)) << shown;
    }
  }
}

TEST(MatchPatternTest, IgnoresCaseBeyondAscii) {
  TextPattern compiled;
  std::u16string error;
  ASSERT_TRUE(CompileMatchPattern(u"ÉTÉ", true, u"-m", compiled, error));
  EXPECT_TRUE(compiled.Matches(u"un été chaud"));
  ASSERT_TRUE(CompileMatchPattern(u"^.{2}$", false, u"-m", compiled, error));
  EXPECT_TRUE(compiled.Matches(u"é!"));  // one character, not its bytes
}

}  // namespace
}  // namespace velmora::vatix
