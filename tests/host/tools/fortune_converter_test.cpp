/*
 * Tests FortuneConverter, which takes a sayings collection in pieces through Take and delivers its
 * results once Finish is called. It reports each kept saying as one line to the first callback.
 * Line breaks become ¶, the attribution is set off by §, and control characters become visible
 * symbols. Each problem goes to the second callback with its kind and the line where its saying
 * begins. Convert feeds a collection in pieces and collects both streams. ExpectConverted runs
 * every case twice, whole and one byte at a time, so a result that depends on where a read ends
 * shows up as a failure.
 */
#include "host/tools/fortune_converter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "abi/limits.h"
#include "tests/support/repeated_text.h"

namespace velmora::vatix {
namespace {

using Sayings = std::vector<std::u16string>;
using Problems = std::vector<std::pair<FortuneProblem, uint64_t>>;

struct Converted {
  Sayings sayings;
  Problems problems;
};

// The collection converted from pieces of the given size (0: in one piece).
Converted Convert(std::string_view collection, size_t piece = 0) {
  Converted converted;
  FortuneConverter converter(
      [&](std::u16string_view saying) { converted.sayings.emplace_back(saying); },
      [&](FortuneProblem problem, uint64_t line) {
        converted.problems.emplace_back(problem, line);
      });
  // A piece of size + 1 makes the first substr take everything, so "First.\n" (7 bytes) is read in
  // one piece of 8. An empty collection never calls Take, only Finish.
  if (piece == 0) piece = collection.size() + 1;
  for (size_t at = 0; at < collection.size(); at += piece) {
    converter.Take(collection.substr(at, piece));
  }
  // Finish comes after the last piece. A saying that has no separator after it, such as "Only." at
  // the end of the input, is counted by the time it returns.
  converter.Finish();
  return converted;
}

// Each row converts alike whole and a byte at a time, so no line end, UTF-8
// sequence or decision is lost where a read ends.
void ExpectConverted(const char* shows, std::string_view collection, const Sayings& sayings,
                     const Problems& problems = {}) {
  // Pieces of one byte split every UTF-8 sequence, CR LF pair and BOM across separate Take calls.
  for (const size_t piece : {size_t(0), size_t(1)}) {
    const Converted converted = Convert(collection, piece);
    EXPECT_EQ(converted.sayings, sayings) << shows << ", pieces of " << piece;
    EXPECT_EQ(converted.problems, problems) << shows << ", pieces of " << piece;
  }
}

TEST(FortuneConverterTest, EachSayingBecomesOneMarkedUpLine) {
  const struct {
    const char* shows;
    std::string_view collection;
    Sayings sayings;
  } rows[] = {
      {"one line each", "First.\n%\nSecond.\n", {u"First.", u"Second."}},
      {"inner line breaks, indents kept, trailing blanks dropped",
       "Roses are red,  \n  violets blue.\n%\n",
       {u"Roses are red,¶  violets blue."}},
      {"an inner blank line is an empty line", "a\n\nb", {u"a¶¶b"}},
      {"the attribution, indented",
       "Well done.\n\t\t-- Benjamin Franklin\n%\n",
       {u"Well done.§Benjamin Franklin"}},
      {"an em dash, then blank lines", "Done.\n    — Ann\n\n%\n", {u"Done.§Ann"}},
      {"blank lines around a saying", "\n  \nMiddle.\n\n%\n\n", {u"Middle."}},
      {"empty and blank sayings skipped", "%\n%\n  \n%\nOnly.", {u"Only."}},
      {"a separator with blanks around it", "a\n % \nb", {u"a", u"b"}},
      {"an attribution over indented lines",
       "Said.\n\t\t-- Mark Twain, \"Pudd'nhead\n\t\t   Wilson's Calendar\"\n%\n",
       {u"Said.§Mark Twain, \"Pudd'nhead Wilson's Calendar\""}},
      {"indented lines after a blank line are no attribution",
       "Said.\n  -- Ann\n\n  [a note]\n",
       {u"Said.¶  -- Ann¶¶  [a note]"}},
      {"indented lines alone are the saying", "Said.\n  still\n", {u"Said.¶  still"}},
      {"a dash line alone is the saying", "-- Not a name\n", {u"-- Not a name"}},
      {"a rule is no attribution", "Text\n-----\n", {u"Text¶-----"}},
      {"an attribution only at the end", "-- Ann\nsaid it\n", {u"-- Ann¶said it"}},
      {"a percent sign inside a line stays", "100% sure\n%%\n", {u"100% sure¶%%"}},
      {"an empty collection", "", {}},
      {"a byte-order mark at the start",
       "\xEF\xBB\xBF"
       "First.\n",
       {u"First."}},
  };
  for (const auto& row : rows) ExpectConverted(row.shows, row.collection, row.sayings);
}

TEST(FortuneConverterTest, LineEndsAndControlCharacters) {
  const struct {
    const char* shows;
    std::string_view collection;
    Sayings sayings;
  } rows[] = {
      {"CR LF line ends", "one\r\ntwo\r\n%\r\nthree\r\n", {u"one¶two", u"three"}},
      {"CR line ends", "one\rtwo\r%\rthree\r", {u"one¶two", u"three"}},
      {"a lone CR inside a saying with LF line ends",
       "one\rtwo\n%\nthree\n",
       {u"one\u240Dtwo", u"three"}},
      {"a CR at the end of a line before LF is part of the line end", "one\r\r\n", {u"one\u240D"}},
      {"NUL and other controls are shown, never ending a line",
       std::string_view("a\0b\x1b[1m\x7f\n", 9),
       {u"a\u2400b\u241B[1m\u2421"}},
      {"a backspace lets the next character stand in the column before",
       "It's a very *__\b\bUN*lucky week.\nfl'\bechettes\n\bx\n",
       {u"It's a very *UN*lucky week.¶flechettes¶x"}},
      {"a form feed alone is no blank line", "a\n\f\nb\n", {u"a¶\u240C¶b"}},
  };
  for (const auto& row : rows) ExpectConverted(row.shows, row.collection, row.sayings);

  // The first 64 KiB decide: CR line ends, and a later CR LF ends one line.
  std::string collection;
  Sayings sayings;
  // The comma operator builds the input and the expected sayings in step. With 4 bytes per repeat,
  // 20000 repeats make 80000 bytes of CR-ended lines, past 65536. The CR LF after them still ends
  // only one line, so "y" and "z" join as "y¶z" with no empty line between them.
  for (int i = 0; i < 20000; ++i) collection += "x\r%\r", sayings.push_back(u"x");
  sayings.push_back(u"y¶z");
  ExpectConverted("CR line ends and a CR LF after them", collection + "y\r\nz\r", sayings);
}

// Stops fall every eight columns. After "1234567" (column 7) a tab adds one space. After
// "12345678" (column 8) it adds eight spaces, up to column 16.
TEST(FortuneConverterTest, TabsStopEveryEightColumns) {
  const struct {
    const char* shows;
    std::string_view collection;
    Sayings sayings;
  } rows[] = {
      {"from the line's start", "\tx\n", {u"        x"}},
      {"to the next stop",
       "a\tb\n1234567\tc\n12345678\td\n",
       {u"a       b¶1234567 c¶12345678        d"}},
      {"counted in characters, not bytes", "é\tx\n", {u"é       x"}},
      {"ASCII art keeps its columns", " /\\\t|\n/__\\\t|\n", {u" /\\     |¶/__\\    |"}},
      {"each line counts from its start", "ab\n\tc\n", {u"ab¶        c"}},
  };
  for (const auto& row : rows) ExpectConverted(row.shows, row.collection, row.sayings);
}

TEST(FortuneConverterTest, TextThatIsNotUtf8IsReadAsWindows1252) {
  ExpectConverted("one warning, at the first saying that is not UTF-8",
                  "Plain.\n%\nCaf\xE9\n%\ncr\xE8me\n%\nR\xC3\xA9sum\xC3\xA9\n",
                  {u"Plain.", u"Café", u"crème", u"Résumé"}, {{FortuneProblem::kNotUtf8, 3}});
  ExpectConverted("its punctuation between 80 and 9F", "\x93Quoted\x94 \x85 \x80\n",
                  {u"\u201CQuoted\u201D \u2026 \u20AC"}, {{FortuneProblem::kNotUtf8, 1}});
  ExpectConverted("a byte it leaves undefined", "a\x81z\n", {u"a?z"},
                  {{FortuneProblem::kNotUtf8, 1}});
  // A lead byte with no continuation before the line end falls back to the code page, so "\xC3"
  // becomes Ã.
  ExpectConverted("a sequence cut off by a line end", "a\xC3\nb\n", {u"aÃ¶b"},
                  {{FortuneProblem::kNotUtf8, 1}});
  // U+0085 is valid UTF-8, so it raises no problem, but as a C1 control it is shown as U+FFFD.
  ExpectConverted("C1 controls in UTF-8 are shown as unknown", "a\xC2\x85z\n", {u"a\uFFFDz"});
  ExpectConverted("characters beyond U+FFFF, which a picked line reads back",
                  "smile \xF0\x9F\x98\x80.\n", {u"smile \U0001F600."});
}

// A sayings file has no way to write its marks as plain characters: a
// saying that holds one is left out and reported, whatever its encoding.
TEST(FortuneConverterTest, ASayingThatHoldsAMarkIsLeftOut) {
  ExpectConverted("a section sign", "first\n%\nSee \xC2\xA7 5 of the contract.\n%\nnext\n",
                  {u"first", u"next"}, {{FortuneProblem::kHoldsMark, 3}});
  ExpectConverted("a pilcrow in the attribution", "Said.\n  -- Ann \xC2\xB6 2\n%\nnext\n",
                  {u"next"}, {{FortuneProblem::kHoldsMark, 1}});
  ExpectConverted("both, in Windows-1252", "a \xA7 b \xB6\n%\nnext\n", {u"next"},
                  {{FortuneProblem::kNotUtf8, 1}, {FortuneProblem::kHoldsMark, 1}});
}

TEST(FortuneConverterTest, ASayingTooLongForAPickedLineIsLeftOut) {
  const std::string longest(MAX_ARG_LEN - 1, 'x');
  const std::u16string longestText = test::Repeat(u'x', MAX_ARG_LEN - 1);
  ExpectConverted("the longest that fits", longest + "\n%\nnext\n", {longestText, u"next"});
  ExpectConverted("one more character", "first\n%\n" + longest + "x\n%\nnext\n",
                  {u"first", u"next"}, {{FortuneProblem::kTooLong, 3}});
  // Too long to be held at all: a line of some megabytes.
  const Converted huge = Convert("a\n%\nb\n" + std::string(4 << 20, 'y') + "\nc\n%\nd\n", 65536);
  EXPECT_EQ(huge.sayings, (Sayings{u"a", u"d"}));
  EXPECT_EQ(huge.problems, (Problems{{FortuneProblem::kTooLong, 3}}));
}

// Shown, each line break takes two characters (CR LF) and an attribution
// its set-off lead: a saying that fits as a line but not as it is shown
// would lose its end.
TEST(FortuneConverterTest, ASayingTooLongAsShownIsLeftOut) {
  // Lines of one character: n lines take 2n - 1 characters as a line and
  // 3n - 2 as shown.
  const auto lines = [](size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += "x\n";
    return text;
  };
  // This is the largest n with 3n - 2 <= MAX_ARG_LEN - 1. With a limit of 10, for example, (10 +
  // 2) / 3 = 4 lines take 10 characters shown, while 5 lines would take 13.
  const size_t most = (MAX_ARG_LEN - 1 + 2) / 3;
  // The expected first saying is taken from converting the same lines alone, so the case does not
  // depend on spelling out the markup.
  ExpectConverted("the most breaks that fit", lines(most) + "%\nnext\n",
                  {Convert(lines(most)).sayings.at(0), u"next"});
  ExpectConverted("one break more", "first\n%\n" + lines(most + 1) + "%\nnext\n",
                  {u"first", u"next"}, {{FortuneProblem::kTooLong, 3}});
  const std::string words(MAX_ARG_LEN - 30, 'w');
  ExpectConverted("an attribution set off", words + "\n  -- Ann\n%\nnext\n", {u"next"},
                  {{FortuneProblem::kTooLong, 1}});
}

// The input has 1 MiB of newlines, 100000 separators, "a", three blank lines, "b", and 1 MiB more,
// read in 64 KiB pieces. The break after "a" plus three empty lines gives four ¶ before "b".
TEST(FortuneConverterTest, LongRunsOfBlankLinesAndSeparators) {
  // Blank lines are counted rather than held: those inside a saying still
  // come out as empty lines.
  std::string collection(1 << 20, '\n');
  for (int i = 0; i < 100000; ++i) collection += "%\n";
  collection += "a\n" + std::string(3, '\n') + "b\n" + std::string(1 << 20, '\n');
  EXPECT_EQ(Convert(collection, 65536).sayings, (Sayings{u"a¶¶¶¶b"}));
}

}  // namespace
}  // namespace velmora::vatix
