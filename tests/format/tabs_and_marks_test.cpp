/*
 * Checks the line transformations on a caller-sized LineBuffer. ExpandTabs fills tabs with spaces
 * up to the next stop, and HideAttribution drops each attribution from its § to the next ¶ or the
 * line's end. SetOffAttribution puts each § behind two break marks, a 20-space indent and a dash,
 * and MarksToNewlines turns both marks into CR LF. Table rows give an input and its exact result,
 * compared through Show so that failures stay readable.
 */
#include "format/tabs_and_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/format/generated_lines.h"
#include "tests/format/readable_line.h"
#include "tests/support/line_buffer.h"
#include "tests/support/repeated_text.h"

namespace velmora::vatix {
namespace {

using test::LineBuffer;
using test::LineGenerator;
using test::Repeat;
using test::Show;
using test::Transformation;

const std::u16string kSpaces20(20, u' ');
// A 24-unit prefix: two break marks for a blank line, the indent, then the dash and a space.
const std::u16string kTypographicSetOff = u"\u00B6\u00B6" + kSpaces20 + u"\u2014 ";
const std::u16string kPlainSetOff = u"\u00B6\u00B6" + kSpaces20 + u"-- ";

struct TabCase {
  const char* what;
  std::u16string input;
  int tabSize;
  int breakMarkFlag;
  int status;
  std::u16string expected;
};

// ExpandTabs accepts tab sizes 1 to 20. Outside that range, or on an empty line, it returns -1 and
// leaves the line as it was. For columns, § counts as three and ¶ as one, unless the flag makes ¶
// start a new column like CR LF. In a\tbc\td at size 3, two spaces reach column 3 and one space
// reaches 6.
const std::vector<TabCase>& TabCases() {
  static const std::vector<TabCase> cases = {
      {"tab after one character fills to the stop", u"a\tb", 4, 0, 0, u"a   b"},
      {"tab at the start fills a whole stop", u"\tx", 4, 0, 0, u"    x"},
      {"tab on a stop fills a whole stop", u"abcd\tx", 4, 0, 0, u"abcd    x"},
      {"column after the attribution mark is 3", u"\u00A7\tx", 4, 0, 0, u"\u00A7 x"},
      {"break mark counts as a column without the flag", u"ab\u00B6\tc", 4, 0, 0, u"ab\u00B6 c"},
      {"break mark starts a new column with the flag", u"ab\u00B6\tc", 4, 1, 0, u"ab\u00B6    c"},
      {"CR LF start a new column", u"abc\r\n\tx", 4, 0, 0, u"abc\r\n    x"},
      {"several tabs", u"a\tbc\td", 3, 0, 0, u"a  bc d"},
      {"tab size 1 gives one space per tab", u"a\t\tb", 1, 0, 0, u"a  b"},
      {"tab size 20 is accepted", u"a\tb", 20, 0, 0, u"a" + Repeat(u' ', 19) + u"b"},
      {"tab size 0 is refused, tabs stay", u"a\tb", 0, 0, -1, u"a\tb"},
      {"tab size 21 is refused, tabs stay", u"a\tb", 21, 0, -1, u"a\tb"},
      {"negative tab size is refused", u"a\tb", -4, 0, -1, u"a\tb"},
      {"empty line is refused", u"", 4, 0, -1, u""},
      {"line without a tab stays", u"no tabs \u00B6 here", 8, 1, 0, u"no tabs \u00B6 here"},
      {"expansion beyond capacity stops at 8191", Repeat(u'\t', 500), 20, 0, 0, Repeat(u' ', 8191)},
      {"text after a full expansion is dropped", Repeat(u'x', 8000) + Repeat(u'\t', 30) + u"end", 8,
       0, 0, Repeat(u'x', 8000) + Repeat(u' ', 191)},
  };
  return cases;
}

// Results keep at most 8191 characters and still return 0: 500 tabs of 20 would need 10000, and
// 8000 x plus tabs of 8 stop after 191 spaces, losing "end".
TEST(ExpandTabs, FollowsTheTable) {
  for (const TabCase& row : TabCases()) {
    SCOPED_TRACE(row.what);
    LineBuffer line(row.input);
    // Status and text are both checked, so the refused rows also prove the line was left
    // untouched.
    EXPECT_EQ(ExpandTabs(line.data(), row.tabSize, row.breakMarkFlag), row.status);
    EXPECT_EQ(Show(line.Text()), Show(row.expected));
  }
}

TEST(ExpandTabs, NullLineIsRefused) { EXPECT_EQ(ExpandTabs(nullptr, 4, 0), -1); }

struct MarkCase {
  const char* what;
  int (*transform)(char16_t*);
  std::u16string input;
  std::u16string expected;
};

// Adapters that fit SetOffAttribution to the one-argument transform pointer: 1 for the em dash, 0
// for the double hyphen.
int SetOffTypographic(char16_t* line) { return SetOffAttribution(line, 1); }
int SetOffPlain(char16_t* line) { return SetOffAttribution(line, 0); }

// 8180 a plus the 24-unit prefix would pass 8191, so only the first 11 units stay and the author
// is lost. A mark at 8190 leaves room only for the CR, while at 8189 CR LF fits and the b after it
// is dropped.
const std::vector<MarkCase>& MarkCases() {
  static const std::vector<MarkCase> cases = {
      {"hide: attribution and its closing mark go", HideAttribution, u"A\u00A7B\u00B6C", u"AC"},
      {"hide: attribution to the end of the line", HideAttribution, u"A\u00A7B", u"A"},
      {"hide: the second attribution goes too", HideAttribution, u"A\u00A7B\u00B6C\u00A7D", u"AC"},
      {"hide: break mark before the attribution stays", HideAttribution, u"A\u00B6B\u00A7C",
       u"A\u00B6B"},
      {"hide: a mark inside an attribution goes with it", HideAttribution,
       u"A\u00A7B\u00A7C\u00B6D", u"AD"},
      {"hide: consecutive attributions", HideAttribution, u"\u00A7x\u00B6\u00A7y\u00B6z", u"z"},
      {"hide: line without attribution stays", HideAttribution, u"A\u00B6B C", u"A\u00B6B C"},
      {"hide: empty line", HideAttribution, u"", u""},
      {"set off: em dash", SetOffTypographic, u"A\u00A7B", u"A" + kTypographicSetOff + u"B"},
      {"set off: double hyphen", SetOffPlain, u"A\u00A7B", u"A" + kPlainSetOff + u"B"},
      {"set off: two attributions", SetOffTypographic, u"A\u00A7B\u00B6C\u00A7D",
       u"A" + kTypographicSetOff + u"B\u00B6C" + kTypographicSetOff + u"D"},
      {"set off: line without attribution stays", SetOffPlain, u"plain", u"plain"},
      {"set off: empty line", SetOffPlain, u"", u""},
      {"set off: text past the capacity is dropped", SetOffTypographic,
       Repeat(u'a', 8180) + u"\u00A7Author", Repeat(u'a', 8180) + kTypographicSetOff.substr(0, 11)},
      {"newlines: both marks become CR LF", MarksToNewlines, u"A\u00B6B\u00A7C", u"A\r\nB\r\nC"},
      {"newlines: marks in a row", MarksToNewlines, u"\u00B6\u00B6", u"\r\n\r\n"},
      {"newlines: line without marks stays", MarksToNewlines, u"no marks", u"no marks"},
      {"newlines: empty line", MarksToNewlines, u"", u""},
      {"newlines: mark at 8190 keeps only the CR", MarksToNewlines, Repeat(u'a', 8190) + u"\u00B6",
       Repeat(u'a', 8190) + u"\r"},
      {"newlines: text after a full result is dropped", MarksToNewlines,
       Repeat(u'a', 8189) + u"\u00B6b", Repeat(u'a', 8189) + u"\r\n"},
  };
  return cases;
}

TEST(AttributionAndMarks, FollowTheTable) {
  for (const MarkCase& row : MarkCases()) {
    SCOPED_TRACE(row.what);
    LineBuffer line(row.input);
    // Each transform returns 0 here, including the rows whose results were cut at capacity.
    EXPECT_EQ(row.transform(line.data()), 0);
    EXPECT_EQ(Show(line.Text()), Show(row.expected));
  }
}

// Unlike the other two, HideAttribution treats a null line as success.
TEST(AttributionAndMarks, NullLineIsRefused) {
  EXPECT_EQ(SetOffAttribution(nullptr, 1), -1);
  EXPECT_EQ(MarksToNewlines(nullptr), -1);
  EXPECT_EQ(HideAttribution(nullptr), 0);  // nothing to hide
}

// The road the callers take: the saying, a blank line, then the indented
// attribution behind its dash.
TEST(AttributionAndMarks, SetOffAttributionRendersOnLinesOfItsOwn) {
  LineBuffer line(u"Be brief.\u00A7Anon");
  SetOffAttribution(line.data(), 0);
  // The prefix's two break marks become two CR LF, which gives the blank line before the indented
  // attribution.
  MarksToNewlines(line.data());
  EXPECT_EQ(Show(line.Text()), Show(u"Be brief.\r\n\r\n" + kSpaces20 + u"-- Anon"));
}

// One generator serves all four transformations, and run draws its settings from it as well, so
// lines and settings interleave in a fixed, repeatable order.
TEST(TabsAndMarks, LinesWithoutTriggersStayUnchanged) {
  const Transformation transformations[] = {
      {"ExpandTabs", u"\t",
       [](char16_t* line, LineGenerator& generate) {
         // Every size drawn here, 1 to 20, is accepted; an empty generated line is refused but
         // left unchanged, so it still passes.
         ExpandTabs(line, int(1 + generate.Below(20)), int(generate.Below(2)));
       }},
      {"HideAttribution", u"\u00A7", [](char16_t* line, LineGenerator&) { HideAttribution(line); }},
      {"SetOffAttribution", u"\u00A7",
       [](char16_t* line, LineGenerator& generate) {
         SetOffAttribution(line, int(generate.Below(2)));
       }},
      {"MarksToNewlines", u"\u00A7\u00B6",
       [](char16_t* line, LineGenerator&) { MarksToNewlines(line); }},
  };
  LineGenerator generate;
  for (const Transformation& transformation : transformations) {
    test::ExpectLinesWithoutTriggersUnchanged(transformation, generate);
  }
}

}  // namespace
}  // namespace velmora::vatix
