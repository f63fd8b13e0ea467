/*
 * Checks TypographicQuotes, which rewrites a line's straight quotes, apostrophes and double
 * hyphens in place, together with its helpers GetEnvChar, IsElision and IsVowel. The QuoteTest
 * fixture owns a FaultPlatform whose environment map stands in for the process environment. Before
 * each case the fixture clears every quote setting, so only that row's own settings apply. Table
 * tests copy each input into a LineBuffer and compare the text left behind, while property tests
 * draw random lines from LineGenerator. One test runs the whole formatting chain on each generated
 * line: ExpandTabs, TypographicQuotes, SetOffAttribution, WordWrap and MarksToNewlines.
 */
#include "format/typographic_quotes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "format/tabs_and_marks.h"
#include "format/word_wrap.h"
#include "tests/format/generated_lines.h"
#include "tests/format/readable_line.h"
#include "tests/support/fault_platform.h"
#include "tests/support/line_buffer.h"

namespace velmora::vatix {
namespace {

using test::FaultPlatform;
using test::kFormatAlphabet;
using test::kLinesPerProperty;
using test::LineBuffer;
using test::LineGenerator;
using test::Show;
using test::Transformation;

using Environment = std::vector<std::pair<std::u16string, std::u16string>>;

// The eight environment names that choose replacement characters. SetEnvironment clears exactly
// these, so a name missing from this list would carry its value from one table row into the next.
const char16_t* const kSettingNames[] = {u"OPENQUOTE",   u"CLOSEQUOTE", u"OPENSQUOTE",
                                         u"CLOSESQUOTE", u"APOSTROPHE", u"PRIME",
                                         u"DOUBLEPRIME", u"'OKINA"};

// Runs with none of the quote settings in the environment but those given.
class QuoteTest : public ::testing::Test {
 protected:
  // Works in two passes, in this order. First every setting becomes nullopt, meaning not set; then
  // the given pairs are written. As a result a later pair for the same name wins, and any name
  // absent from values stays unset.
  void SetEnvironment(const Environment& values) {
    for (const char16_t* name : kSettingNames) platform_.environment[name] = std::nullopt;
    for (const auto& [name, value] : values) platform_.environment[name] = value;
  }
  // Each test starts from all-default settings, even a test that never calls SetEnvironment
  // itself.
  void SetUp() override { SetEnvironment({}); }

  // Holds the environment the code under test reads; the GetEnvChar tests also write other names
  // into it directly.
  FaultPlatform platform_;
};

// One row of the main table. what labels the case in failure output, and environment lists only
// the settings that differ from the defaults.
struct QuoteCase {
  const char* what;
  std::u16string input;
  std::u16string expected;
  Environment environment = {};
};

// Built once on first use and kept for the life of the process; the loop below applies each row's
// environment just before that row's line is processed.
const std::vector<QuoteCase>& QuoteCases() {
  static const std::vector<QuoteCase> cases = {
      // Double quotes.
      {"a quote after a space opens, the next one closes", u"\"Hi,\" she said",
       u"\u201CHi,\u201D she said"},
      {"a lone quote at the start closes: the start counts as a space", u"\"", u"\u201D"},
      {"an empty quotation opens and closes", u"\"\"", u"\u201C\u201D"},
      {"a quote after a backslash stays", u"say \\\"x", u"say \\\"x"},
      {"an inch mark after a number stays straight", u"6\" tall", u"6\" tall"},
      {"an inch mark after a fraction", u"5\u00BD\"", u"5\u00BD\""},
      {"no inch mark without white space or a boundary next", u"6\"x", u"6\u201Cx"},
      {"a break mark closes the state, text follows", u"\"hi\u00B6there\" you",
       u"\u201Chi\u00B6there\u201C you"},
      {"a quote that ends the line after a break mark closes", u"\"hi\u00B6there\"",
       u"\u201Chi\u00B6there\u201D"},
      {"attribution mark is a boundary for double quotes", u"\"\u00A7\"", u"\u201D\u00A7\u201C"},
      {"a quote at the end after LF opens", u"a\n\"", u"a\n\u201C"},
      // Apostrophes.
      {"apostrophe inside a word", u"don't O'Neill", u"don\u2019t O\u2019Neill"},
      {"closing quote after a plural", u"the dogs' bones", u"the dogs\u2019 bones"},
      {"closing quote after a space at the end", u"a '", u"a \u2019"},
      {"single quotation opens and closes", u"'quoted'", u"\u2018quoted\u2019"},
      {"apostrophe after a backslash stays", u"\\'x", u"\\'x"},
      {"elision at the start", u"'Tis the season", u"\u2019Tis the season"},
      {"elision after an opening quote", u"\"'Tis\"", u"\u201C\u2019Tis\u201D"},
      {"'n' takes two apostrophes", u"rock 'n' roll", u"rock \u2019n\u2019 roll"},
      {"'midst is no elision", u"'midst", u"\u2018midst"},
      {"'twouldnt is no elision", u"'twouldnt", u"\u2018twouldnt"},
      {"an elision in capitals matches", u"'TWOULDN'T", u"\u2019TWOULDN\u2019T"},
      {"'okina between vowels", u"Hawai'i", u"Hawai\u2018i"},
      {"'okina between any two vowels", u"O'er e'e", u"O\u2018er e\u2018e"},
      {"'okina between vowels with macron", u"\u0101'\u016B", u"\u0101\u2018\u016B"},
      {"other accents are no vowels", u"\u00E1'\u00FA", u"\u00E1\u2019\u00FA"},
      {"a year cut short", u"class of '98.", u"class of \u201998."},
      {"no year when a letter follows the digits", u"the '90s", u"the \u201890s"},
      {"a year cut short at the start of the line", u"'98", u"\u201998"},
      {"a foot mark at the end stays", u"90'", u"90'"},
      {"feet and inches stay", u"5'10\" ", u"5'10\" "},
      {"mark before an apostrophe is graphic", u"\u00A7'x", u"\u00A7\u2019x"},
      {"tab before an apostrophe is not graphic", u"\t'x", u"\t\u2018x"},
      // Dashes.
      {"spaced double hyphen", u"a -- b", u"a \u2014 b"},
      {"double hyphen between words", u"a--b", u"a\u2014b"},
      {"triple hyphen stays", u"a---b", u"a---b"},
      {"quadruple hyphen stays", u"a----b", u"a----b"},
      {"single hyphen stays", u"well-known", u"well-known"},
      {"line of only a double hyphen", u"--", u"\u2014"},
      // Settings from the environment.
      {"guillemets by number and by character",
       u"\"Hi,\" she said",
       u"\u00ABHi,\u00BB she said",
       {{u"OPENQUOTE", u"171"}, {u"CLOSEQUOTE", u"\u00BB"}}},
      {"prime by hexadecimal code",
       u"5'10 6' tall 90'",
       u"5\u203210 6\u2032 tall 90\u2032",
       {{u"PRIME", u"0x2032"}}},
      {"prime after fractions",
       u"\u00BD' \u2150'",
       u"\u00BD\u2032 \u2150\u2032",
       {{u"PRIME", u"0x2032"}}},
      {"apostrophe, not prime, before a letter", u"5'x", u"5\u2019x", {{u"PRIME", u"0x2032"}}},
      {"double prime", u"6\" tall", u"6\u2033 tall", {{u"DOUBLEPRIME", u"8243"}}},
      {"single quotes",
       u"'quoted'",
       u"\u2039quoted\u203A",
       {{u"OPENSQUOTE", u"\u2039"}, {u"CLOSESQUOTE", u"0x203A"}}},
      {"apostrophe", u"don't", u"don\u02BCt", {{u"APOSTROPHE", u"0x2BC"}}},
      {"'okina", u"Hawai'i", u"Hawai\u02BBi", {{u"'OKINA", u"699"}}},
      {"apostrophe after the chosen opening quote opens",
       u"\"'x\"",
       u"\u00AB\u2018x\u201D",
       {{u"OPENQUOTE", u"171"}}},
      {"the chosen opening quote as text", u"\u00AB'x", u"\u00AB\u2018x", {{u"OPENQUOTE", u"171"}}},
      {"the default opening quote as text is not it", u"\u00AB'x", u"\u00AB\u2019x"},
      {"single digit keeps the default", u"\"x\"", u"\u201Cx\u201D", {{u"OPENQUOTE", u"7"}}},
      {"two letters keep the default", u"\"x\"", u"\u201Cx\u201D", {{u"OPENQUOTE", u"ab"}}},
      {"65536 keeps the default", u"\"x\"", u"\u201Cx\u201D", {{u"OPENQUOTE", u"65536"}}},
      {"65535 is accepted", u"\"x\"", u"\uFFFFx\u201D", {{u"OPENQUOTE", u"65535"}}},
      {"32 is accepted", u"\"x\"", u" x\u201D", {{u"OPENQUOTE", u"32"}}},
      // Nothing to do.
      {"empty line", u"", u""},
      {"line without quotes or dashes", u"plain text, no marks", u"plain text, no marks"},
  };
  return cases;
}

TEST_F(QuoteTest, FollowsTheTable) {
  // For each row the settings are reset, the input is copied into a LineBuffer, and the call must
  // return 0 and leave the expected text; both sides go through Show before they are compared.
  for (const QuoteCase& row : QuoteCases()) {
    // SCOPED_TRACE attaches the row's description to every failure inside this iteration.
    SCOPED_TRACE(row.what);
    // Must come before the call, because the settings are read when TypographicQuotes runs, as
    // SettingsAreReadOnEveryCall shows.
    SetEnvironment(row.environment);
    LineBuffer line(row.input);
    EXPECT_EQ(TypographicQuotes(line.data()), 0);
    EXPECT_EQ(Show(line.Text()), Show(row.expected));
  }
}

// A null line is reported with -1 rather than processed.
TEST_F(QuoteTest, NullLineIsRefused) { EXPECT_EQ(TypographicQuotes(nullptr), -1); }

// The first call sees OPENQUOTE set to 171 and writes a guillemet. After the setting is cleared,
// the second call writes the default curly quote, so no setting may be remembered between calls.
TEST_F(QuoteTest, SettingsAreReadOnEveryCall) {
  LineBuffer first(u"\"x\"");
  SetEnvironment({{u"OPENQUOTE", u"171"}});
  TypographicQuotes(first.data());
  LineBuffer second(u"\"x\"");
  SetEnvironment({});
  TypographicQuotes(second.data());
  EXPECT_EQ(Show(first.Text()), Show(u"\u00ABx\u201D"));
  EXPECT_EQ(Show(second.Text()), Show(u"\u201Cx\u201D"));
}

TEST_F(QuoteTest, LinesWithoutTriggersStayUnchanged) {
  // Without hyphens there is no double hyphen either.
  const Transformation quotes = {"TypographicQuotes", u"\"'-",
                                 [](char16_t* line, LineGenerator&) { TypographicQuotes(line); }};
  LineGenerator generate;
  // Generated lines that hold none of the double quote, apostrophe or hyphen must come back
  // exactly as they went in.
  test::ExpectLinesWithoutTriggersUnchanged(quotes, generate);
}

// The whole road in its fixed order, each step on what the one before left
// (quotes depend on the settings, which the fixture holds at their
// defaults): every result stays terminated within the capacity.
TEST_F(QuoteTest, EveryResultOfTheRoadIsTerminatedWithinCapacity) {
  LineGenerator generate;
  for (int i = 0; i < kLinesPerProperty; ++i) {
    // A fresh random line is drawn each time, with its own tab size, break-mark flag, attribution
    // style and width, so the chain meets many combinations.
    const std::u16string input = generate.Line(kFormatAlphabet);
    const int tabSize = int(generate.Below(22));
    const int breakMarkFlag = int(generate.Below(2));
    const int typographic = int(generate.Below(2));
    const int width = generate.Width();
    SCOPED_TRACE(Show(input));
    LineBuffer line(input);
    // ExpandTabs runs first so that each later step sees what the step before it left; each ASSERT
    // stops at the first step whose result has no valid length, and its message names that step.
    ExpandTabs(line.data(), tabSize, breakMarkFlag);
    ASSERT_GE(line.Length(), 0) << "ExpandTabs, tab size " << tabSize;
    // Runs with the fixture's default settings, since nothing in this loop sets the environment.
    TypographicQuotes(line.data());
    ASSERT_GE(line.Length(), 0) << "TypographicQuotes";
    SetOffAttribution(line.data(), typographic);
    ASSERT_GE(line.Length(), 0) << "SetOffAttribution";
    WordWrap(line.data(), width);
    ASSERT_GE(line.Length(), 0) << "WordWrap, width " << width;
    MarksToNewlines(line.data());
    ASSERT_GE(line.Length(), 0) << "MarksToNewlines";
  }
}

// status is GetEnvChar's return value. expected is what the target holds afterwards, which stays
// '?' whenever the value is rejected or ignored.
struct EnvCharCase {
  const char* what;
  std::optional<std::u16string> value;  // nullopt: not set
  int status;
  char16_t expected;  // the target starts as '?'
};

// Traced through the last two rows: 1022 zeros and an 8 make 1023 units, read as the number 8;
// that is below the lowest accepted code 32, so the call returns -1. With 1023 zeros the value is
// 1024 units long; it is ignored entirely, the call returns 0 and the target is untouched.
// Elsewhere in the table, a single character that is neither a digit nor a control character is
// taken as itself, while decimal or 0x numbers must lie from 32 to 65535.
const std::vector<EnvCharCase>& EnvCharCases() {
  static const std::vector<EnvCharCase> cases = {
      {"absent", std::nullopt, 0, u'?'},
      {"empty", u"", 0, u'?'},
      {"single letter", u"x", 0, u'x'},
      {"single space", u" ", 0, u' '},
      {"single character beyond Latin-1", u"\u00BB", 0, u'\u00BB'},
      {"single digit", u"7", -1, u'?'},
      {"single control character", u"\x1F", -1, u'?'},
      {"decimal code", u"8221", 0, u'\u201D'},
      {"hexadecimal code", u"0x201D", 0, u'\u201D'},
      {"leading white space", u"  8221", 0, u'\u201D'},
      {"trailing white space", u"8221 ", -1, u'?'},
      {"two letters", u"ab", -1, u'?'},
      {"sign", u"-45", -1, u'?'},
      {"lowest code", u"32", 0, u' '},
      {"below the lowest code", u"31", -1, u'?'},
      {"hexadecimal below the lowest code", u"0x1F", -1, u'?'},
      {"highest code", u"65535", 0, u'\uFFFF'},
      {"beyond the highest code", u"65536", -1, u'?'},
      {"beyond 32 bits", u"99999999999", -1, u'?'},
      {"longest value that fits", std::u16string(1022, u'0') + u"8", -1, u'?'},
      {"value too long is ignored", std::u16string(1023, u'0') + u"8", 0, u'?'},
  };
  return cases;
}

TEST_F(QuoteTest, GetEnvCharFollowsTheTable) {
  for (const EnvCharCase& row : EnvCharCases()) {
    SCOPED_TRACE(row.what);
    // Assigning nullopt marks the name as not set, which gives the absent row.
    platform_.environment[u"VATIX_TEST_CHAR"] = row.value;
    // Reset to '?' for every row, so a value stored by an earlier row cannot satisfy a later one.
    char16_t target = u'?';
    EXPECT_EQ(GetEnvChar(u"VATIX_TEST_CHAR", &target), row.status);
    EXPECT_EQ(int(target), int(row.expected));
  }
}

// An empty name returns 0 and leaves the target alone.
TEST_F(QuoteTest, GetEnvCharWithoutNameDoesNothing) {
  char16_t target = u'?';
  EXPECT_EQ(GetEnvChar(u"", &target), 0);
  EXPECT_EQ(target, u'?');
}

// expected is 1 when IsElision recognizes text, which starts at its apostrophe, as an elided word.
struct ElisionCase {
  const char16_t* text;
  int expected;
};

TEST(IsElision, FollowsTheTable) {
  // The rows show that letter case is ignored and that a straight or curly apostrophe both match.
  // A longer word such as 'tisk does not match, and null or empty input gives 0.
  const ElisionCase cases[] = {
      {u"'tis", 1},
      {u"'tis, then", 1},
      {u"'Tis", 1},
      {u"'tisk", 0},
      {u"'cos", 1},
      {u"'em.", 1},
      {u"'n' roll", 1},
      {u"'n roll", 1},
      {u"'un-", 1},
      {u"'TWOULDN'T", 1},
      {u"'twouldn\u2019t", 1},
      {u"\u2018twas", 1},
      {u"'twouldnt", 0},
      {u"'midst", 0},
      {u"'t\u00EFs", 0},
      {u"'", 0},
      {u"'tweren't'", 0},
      {u"tis", 0},
      {u"", 0},
      {nullptr, 0},
  };
  for (const ElisionCase& row : cases) {
    SCOPED_TRACE(row.text ? Show(row.text) : "null");
    EXPECT_EQ(IsElision(row.text), row.expected);
  }
}

// The apostrophe plus 8190 letters fill 8191 units; a word that long gives 0 rather than a match.
TEST(IsElision, WordLongerThanTheBufferIsNone) {
  LineBuffer line(u"'" + std::u16string(8190, u'a'));
  EXPECT_EQ(IsElision(line.data()), 0);
}

TEST(IsVowel, FollowsTheTable) {
  const std::u16string vowels =
      u"aeiouAEIOU\u0100\u0101\u0112\u0113\u012A\u012B\u014C\u014D\u016A\u016B";
  // y, consonants, digits, and vowels with other accents (acute, breve).
  const std::u16string others = u"yYbz0 '\u00E1\u00C1\u0102\u0103\u00E9";
  // The int(c) after each check names the code unit that failed.
  for (const char16_t c : vowels) EXPECT_EQ(IsVowel(c), 1) << int(c);
  for (const char16_t c : others) EXPECT_EQ(IsVowel(c), 0) << int(c);
}

}  // namespace
}  // namespace velmora::vatix
