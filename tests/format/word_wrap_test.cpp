/*
 * Checks WordWrap, which breaks a line in place by turning white space into the pilcrow break
 * mark, or by inserting a mark after a hyphen. Table rows pin down where breaks fall: at the last
 * space or tab in the second half of the window, after a hyphen between letters, or as a hard cut
 * that adds no mark when neither exists. Property tests feed random lines from LineGenerator to
 * check line length bounds, that all text except white space and marks survives, and that lines
 * without white space or marks are left alone.
 */
#include "format/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/format/generated_lines.h"
#include "tests/format/readable_line.h"
#include "tests/support/line_buffer.h"
#include "tests/support/repeated_text.h"

namespace velmora::vatix {
namespace {

using test::kFormatAlphabet;
using test::kLinesPerProperty;
using test::LineBuffer;
using test::LineGenerator;
using test::Repeat;
using test::Show;
using test::Transformation;
using test::Without;

// The break mark, U+00B6. WordWrap writes it at each break, and a mark already in the line starts
// a new window.
constexpr char16_t kMark = u'\u00B6';

// A width of zero or below leaves the line as it is.
struct WrapCase {
  const char* what;
  std::u16string input;
  int width;
  std::u16string expected;
};

// Worked example for the width-256 row: 60 copies of "abcd " make 300 units. The last space inside
// the first 256 units is at index 254, after 51 copies, so it becomes the mark and the remaining
// 45 units fit on the next line. For the capacity row, 910 copies of "aaaaa bb-" make 8190 units;
// each copy gains a mark after its hyphen, giving 9100 units, so the result stops at 8191.
const std::vector<WrapCase>& WrapCases() {
  static const std::vector<WrapCase> cases = {
      // Nothing to do.
      {"width 0 leaves the line", u"one two three", 0, u"one two three"},
      {"negative width leaves the line", u"one two three", -5, u"one two three"},
      {"empty line", u"", 40, u""},
      {"shorter than the width", u"a short line", 40, u"a short line"},
      {"exactly the width without white space", Repeat(u'x', 40), 40, Repeat(u'x', 40)},
      // Space breaks.
      {"break at the last space in the window",
       u"The quick brown fox jumps over the lazy dog and keeps on running far away.", 40,
       u"The quick brown fox jumps over the lazy\u00B6dog and keeps on running far away."},
      {"exactly the width with a space in the second half",
       Repeat(u'a', 30) + u" " + Repeat(u'b', 9), 40, Repeat(u'a', 30) + kMark + Repeat(u'b', 9)},
      {"several spaces: earlier ones stay, the rest go",
       Repeat(u'a', 30) + u"   " + Repeat(u'b', 20), 40,
       Repeat(u'a', 30) + u"  " + kMark + Repeat(u'b', 20)},
      {"a tab is a break", Repeat(u'a', 30) + u"\t" + Repeat(u'b', 20), 40,
       Repeat(u'a', 30) + kMark + Repeat(u'b', 20)},
      {"width 256", Repeat(u"abcd ", 60), 256,
       Repeat(u"abcd ", 50) + u"abcd" + kMark + Repeat(u"abcd ", 9)},
      // Hard cuts.
      {"no break in the second half: hard cut, no mark", Repeat(u'x', 45), 40, Repeat(u'x', 45)},
      {"space only in the first half: hard cut", u"ab " + Repeat(u'c', 40), 10,
       u"ab " + Repeat(u'c', 40)},
      {"white space after a hard cut is skipped", Repeat(u'x', 10) + u"  yy", 10,
       Repeat(u'x', 10) + u"yy"},
      {"mark right after a hard cut is dropped", Repeat(u'x', 40) + u"\u00B6next", 40,
       Repeat(u'x', 40) + u"next"},
      {"width 1: every character cut on its own", u"ab cd", 1, u"abcd"},
      {"width 1: leading space gives one mark", u" a b", 1, u"\u00B6ab"},
      // Hyphen breaks.
      {"break after a hyphen between letters",
       u"Some words here to fill the line well-known phrase", 40,
       u"Some words here to fill the line well-\u00B6known phrase"},
      {"hyphen too close to the space break", Repeat(u'a', 21) + u" b-" + Repeat(u'c', 30), 40,
       Repeat(u'a', 21) + kMark + u"b-" + Repeat(u'c', 30)},
      {"width 10: hyphen ignored when the space break is in the first half", u"one two-three four",
       10, u"one two-three four"},
      {"hyphen without any space break: hard cut", u"abcdefg-hijklmnop", 10, u"abcdefg-hijklmnop"},
      {"hyphen at width minus 2 qualifies", u"abcde fg-hij", 10, u"abcde fg-\u00B6hij"},
      {"hyphen at width minus 1 does not", u"abcde fgh-ij", 10, u"abcde\u00B6fgh-ij"},
      {"hyphen next to a digit does not", u"abcde f2-hij", 10, u"abcde\u00B6f2-hij"},
      // Dashes and no-break spaces.
      {"no space break before a free-standing dash", Repeat(u'a', 30) + u" - " + Repeat(u'b', 20),
       40, Repeat(u'a', 30) + u" -" + kMark + Repeat(u'b', 20)},
      {"no space break before a double hyphen", Repeat(u'a', 30) + u" -- " + Repeat(u'b', 20), 40,
       Repeat(u'a', 30) + u" --" + kMark + Repeat(u'b', 20)},
      {"space before a hyphen and a letter is a break", Repeat(u'a', 30) + u" -" + Repeat(u'b', 20),
       40, Repeat(u'a', 30) + kMark + u"-" + Repeat(u'b', 20)},
      {"no-break space is no break", Repeat(u'a', 30) + u"\u00A0" + Repeat(u'b', 20), 40,
       Repeat(u'a', 30) + u"\u00A0" + Repeat(u'b', 20)},
      {"no-break space is skipped after a break", Repeat(u'a', 30) + u" \u00A0" + Repeat(u'b', 20),
       40, Repeat(u'a', 30) + kMark + Repeat(u'b', 20)},
      // Existing marks.
      {"existing marks stay and keep leading spaces", u"first\u00B6  second\u00B6third", 40,
       u"first\u00B6  second\u00B6third"},
      {"a mark starts a new window", u"aaaa bbbb\u00B6cccc dddd eeee", 10,
       u"aaaa bbbb\u00B6cccc dddd\u00B6eeee"},
      {"set-off attribution keeps its indent",
       u"Be brief.\u00B6\u00B6" + Repeat(u' ', 20) + u"\u2014 Anon", 40,
       u"Be brief.\u00B6\u00B6" + Repeat(u' ', 20) + u"\u2014 Anon"},
      {"white space skipped up to a mark gives an empty line", Repeat(u'a', 39) + u" \u00B6next",
       40, Repeat(u'a', 39) + u"\u00B6\u00B6next"},
      {"attribution mark before a mark becomes the break", u"ab\u00A7cd\u00B6ef", 40,
       u"ab\u00B6cd\u00B6ef"},
      {"attribution mark without a mark after it stays", u"ab\u00A7cd", 40, u"ab\u00A7cd"},
      // Capacity.
      {"hyphen breaks that outgrow the line stop at 8191", Repeat(u"aaaaa bb-", 910), 10,
       Repeat(u"aaaaa bb-\u00B6", 910).substr(0, 8191)},
  };
  return cases;
}

TEST(WordWrap, FollowsTheTable) {
  for (const WrapCase& row : WrapCases()) {
    SCOPED_TRACE(row.what);
    LineBuffer line(row.input);
    // Each row must return 0 and leave exactly the expected text.
    EXPECT_EQ(WordWrap(line.data(), row.width), 0);
    EXPECT_EQ(Show(line.Text()), Show(row.expected));
  }
}

// WordWrap returns -1 for a null line.
TEST(WordWrap, NullLineIsRefused) { EXPECT_EQ(WordWrap(nullptr, 40), -1); }

// Lines without marks, so that every mark in the result was inserted. Each
// output line is some hard cuts of exactly the width, then, unless it is the
// last, a line ended by a mark of half the width to the width minus one.
TEST(WordWrap, WrappedLinesKeepTheirLengthBounds) {
  // The section sign goes too, since it can become a break when a break mark follows it.
  const std::u16string alphabet = Without(kFormatAlphabet, u"\u00A7\u00B6");
  LineGenerator generate;
  for (int i = 0; i < kLinesPerProperty; ++i) {
    const std::u16string input = generate.Line(alphabet).substr(0, 4000);
    const int width = generate.Width();
    SCOPED_TRACE(Show(input) + " width " + std::to_string(width));
    LineBuffer line(input);
    ASSERT_EQ(WordWrap(line.data(), width), 0);
    const std::u16string output = line.Text();
    size_t start = 0;
    for (size_t end = output.find(kMark); end != std::u16string::npos;
         start = end + 1, end = output.find(kMark, start)) {
      // Hard cuts leave no mark, so a segment between marks may hold several full-width pieces;
      // the remainder modulo the width is the length of the last, mark-ended line. For width 10
      // and a 27-unit segment, two hard cuts take 20 units, and the tail of 7 must lie from 5 to
      // 9.
      const int tail = int((end - start) % width);
      EXPECT_GE(tail, width / 2) << "line at " << start;
      EXPECT_LE(tail, width - 1) << "line at " << start;
    }
    // Wrapping only inserts marks and drops white space.
    const std::u16string_view space = u" \t\r\n\u00A0";
    // White space and marks are dropped from the output, and white space from the input; the two
    // results must match, so no other character is added, lost or moved.
    EXPECT_EQ(Show(Without(output, std::u16string(space) + kMark)), Show(Without(input, space)));
  }
}

TEST(WordWrap, LinesWithoutTriggersStayUnchanged) {
  // Without white space and marks there are only hard cuts, which add nothing.
  const Transformation wrap = {
      "WordWrap", u" \t\r\n\u00A0\u00B6",
      [](char16_t* line, LineGenerator& generate) { WordWrap(line, generate.Width()); }};
  LineGenerator generate;
  // Each line is wrapped at a random width drawn from the same generator.
  test::ExpectLinesWithoutTriggersUnchanged(wrap, generate);
}

}  // namespace
}  // namespace velmora::vatix
