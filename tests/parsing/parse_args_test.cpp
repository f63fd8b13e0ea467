/*
 * Tests ParseArgs, which splits a text into the global ArgTable (tokens, lengths, count) according
 * to a flag word. It returns the token count, or -1 for null text or an overflow. The table
 * persists between calls, so every parse must clear what the previous one left. TableTokens reads
 * the table after each parse and checks its slot invariants. Errors go to the fake host's err
 * text, which the fixture resets before each test.
 */
#include "parsing/parse_args.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/char_class.h"
#include "tests/support/error_text.h"
#include "tests/support/fake_host.h"

namespace velmora::vatix {
namespace {

using Tokens = std::vector<std::u16string>;

// The tokens of the last complete parse; checks the table's invariants on
// the way, so that every case also guards them.
Tokens TableTokens() {
  Tokens tokens;
  // All kMaxTokens slots are walked, not just count, because callers may read any slot by number.
  for (int k = 0; k < kMaxTokens; ++k) {
    const char16_t* token = ArgTable.tokens[k];
    const int length = ArgTable.lengths[k];
    if (k >= ArgTable.count) {
      EXPECT_EQ(length, 0) << "token " << k << " beyond the count";
      EXPECT_EQ(token, nullptr) << "token " << k << " beyond the count";
      continue;
    }
    // An empty token is stored as a null pointer with length 0, so a pointer and a nonzero length
    // always come together. An empty token is read back as "".
    EXPECT_EQ(token != nullptr, length != 0) << "token " << k;
    if (!token) {
      tokens.emplace_back();
      continue;
    }
    const std::u16string text(token);
    // A stored token must end exactly at its recorded length.
    EXPECT_EQ(int(text.size()), length) << "token " << k << " not terminated at its length";
    EXPECT_FALSE(IsSpace(text.front())) << "token " << k << " begins with white space";
    EXPECT_FALSE(IsSpace(text.back())) << "token " << k << " ends with white space";
    tokens.push_back(text);
  }
  return tokens;
}

class ParseArgsTest : public ::testing::Test {
 protected:
  // The fake host is reset for every test, so each test's err check sees only its own output.
  void SetUp() override {
    test::ResetHost();
    test::Host().variables[u"%_batch"] = u"0";
  }
};

struct Case {
  const char16_t* text;
  int flags;
  Tokens expected;
  const char* shows;
};

// Flag bits as these rows use them: 0x80 upper-cases a to z only, 0x04 splits at /, and 0x02 makes
// commas separate. 0x08, 0x10 and 0x20 have the quote, = and switch-only rules shown below. 0x85
// and 0x82 are the command's and the function's words.
const Case kCases[] = {
    // The command's flag word.
    {u"", 0x85, {}, "an empty text gives no tokens"},
    {u" \t\u00A0 ", 0x85, {}, "white space alone gives no tokens"},
    {u"/n5/q", 0x85, {u"/N5", u"/Q"}, "a switch with its value and the next switch split"},
    {u"/b/h", 0x85, {u"/B", u"/H"}, "two switches written together split"},
    {u"c:/dir/file.txt", 0x85, {u"C:/DIR/FILE.TXT"}, "a path not beginning with / stays whole"},
    {u"//ab", 0x85, {u"//AB"}, "a second / at length one does not split"},
    {u"/a/", 0x85, {u"/A", u"/"}, "a trailing / begins a token of its own"},
    {u"  a \t b  ", 0x85, {u"A", u"B"}, "blanks around and between tokens go"},
    {u"f \"my dir/x y.txt\" /q",
     0x85,
     {u"F", u"MY DIR/X Y.TXT", u"/Q"},
     "a quoted part keeps blanks and slashes and loses its quotes"},
    {u"ab\"c d\"e f", 0x85, {u"ABC DE", u"F"}, "a quote inside a token joins the quoted text"},
    {u"a \"b c", 0x85, {u"A", u"B C"}, "an unclosed quote runs to the end"},
    {u"\"  x y  \" z", 0x85, {u"X Y", u"Z"}, "blanks at the ends of a quoted token go"},
    {u"\"\" a", 0x85, {u"A"}, "an empty quoted token is no token"},
    {u"stra\u00DFe \u00E9t\u00E9 xyz",
     0x85,
     {u"STRA\u00DFE", u"\u00E9T\u00E9", u"XYZ"},
     "only a to z are upper-cased"},
    {u"a,b", 0x85, {u"A,B"}, "a comma does not split under white-space separation"},
    // The function's flag word.
    {u"a,,b", 0x82, {u"A", u"", u"B"}, "two commas give an empty token that counts"},
    {u",a", 0x82, {u"", u"A"}, "a leading comma gives an empty first token"},
    {u"a,", 0x82, {u"A"}, "a trailing comma adds no token"},
    {u" a b , c", 0x82, {u"A B", u"C"}, "blanks inside stay, blanks at the ends go"},
    {u"\"x,y\",2", 0x82, {u"X,Y", u"2"}, "a quoted comma stays in the token"},
    {u"a,\"\",b", 0x82, {u"A", u"", u"B"}, "an empty quoted argument is an empty token"},
    {u"/a/b", 0x82, {u"/A/B"}, "a / does not split without 0x04"},
    // Without a separator bit, white space separates; without 0x80, no case change.
    {u"ab cd", 0x00, {u"ab", u"cd"}, "white space separates by default"},
    {u"/a/b,c d", 0x06, {u"/a", u"/b", u"c d"}, "0x04 with commas as separators"},
    // 0x08: the quote after a switch letter.
    {u"/f\"x y\"", 0x08, {u"/f:x y"}, "the quote after /letter is stored as :"},
    {u"/f\"\"", 0x08, {u"/f:"}, "the closing quote is not stored"},
    {u"/1\"x\"", 0x08, {u"/1x"}, "a digit after / is no letter"},
    {u"/fo\"x\"", 0x08, {u"/fox"}, "a switch of three characters keeps its quote rule"},
    {u"a/\"x\"", 0x08, {u"a/x"}, "the token must begin with /"},
    {u"/f\"x\"", 0x00, {u"/fx"}, "without 0x08 the quote is dropped"},
    // 0x10: "=" splits once and stops white space from separating.
    {u"a=b", 0x10, {u"a", u"=b"}, "the first = ends the token before it"},
    {u"name = value x", 0x10, {u"name", u"=value x"}, "blanks after a lone = are skipped"},
    {u"= a", 0x10, {u"= a"}, "blanks after = are kept when no token has ended"},
    {u"a=b=c", 0x10, {u"a", u"=b=c"}, "a later = stays in the token"},
    {u"a b", 0x10, {u"a", u"b"}, "white space separates until an = is met"},
    {u"\"a=b\" c", 0x10, {u"a=b", u"c"}, "a quoted = neither splits nor stops separation"},
    // 0x20: white space separates only until the first text that is no switch.
    {u"  /x /y file name here",
     0x20,
     {u"/x", u"/y", u"file name here"},
     "switches split, the rest is one token"},
    {u"a b,c", 0x22, {u"a b", u"c"}, "0x20 does nothing without white-space separation"},
    // The unused bits together.
    {u"/f\"x y\" k=v w", 0x38, {u"/f:x y", u"k", u"=v w"}, "0x08, 0x10 and 0x20 combined"},
    {u"/f\"a\" b=c d", 0xB8, {u"/F:A", u"B", u"=C D"}, "the same upper-cased"},
};

TEST_F(ParseArgsTest, SplitsTokensByFlagWord) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.shows);
    const int result = ParseArgs(c.text, c.flags);
    // The return value and ArgTable.count must agree on every complete parse.
    EXPECT_EQ(result, int(c.expected.size()));
    EXPECT_EQ(ArgTable.count, int(c.expected.size()));
    EXPECT_EQ(TableTokens(), c.expected);
  }
  EXPECT_EQ(test::Host().err, u"");
}

TEST_F(ParseArgsTest, NullTextLeavesTheTableAlone) {
  ASSERT_EQ(ParseArgs(u"one two", 0x85), 2);
  // Null text fails before touching the table, so the previous parse's tokens stay readable.
  EXPECT_EQ(ParseArgs(nullptr, 0x85), -1);
  EXPECT_EQ(TableTokens(), (Tokens{u"ONE", u"TWO"}));
}

TEST_F(ParseArgsTest, ParseEmptiesWhatAnEarlierParseLeft) {
  ParseArgs(u"a b c d", 0x85);
  // A parse that fails leaves its tokens; the next one clears them too.
  ParseArgs((u"ab  ," + std::u16string(8190, u'c')).c_str(), 0x82);
  // This short parse must clear both the slots the failed parse filled and those left by the
  // four-token parse before it.
  ParseArgs(u"x", 0x85);
  EXPECT_EQ(TableTokens(), (Tokens{u"X"}));
  // Callers ask for a slot by number, beyond the count too.
  for (int k = 1; k < kMaxTokens; ++k) {
    if (ArgTable.lengths[k] != 0 || ArgTable.tokens[k]) ADD_FAILURE() << "slot " << k << " kept";
  }
}

// A token and its end take 8192 positions: 8191 characters plus one. That is the most that fits.
TEST_F(ParseArgsTest, TokenOf8191CharactersFits) {
  const std::u16string text(8191, u'a');
  EXPECT_EQ(ParseArgs(text.c_str(), 0x85), 1);
  EXPECT_EQ(TableTokens(), (Tokens{std::u16string(8191, u'A')}));
  EXPECT_EQ(test::Host().err, u"");
}

// The 8192nd character has no position left. The parse fails with count 0, but the 8191 characters
// already stored keep their length, and the error reports b = 8191.
TEST_F(ParseArgsTest, TokenOf8192CharactersOverflows) {
  const std::u16string text(8192, u'a');
  EXPECT_EQ(ParseArgs(text.c_str(), 0x85), -1);
  EXPECT_EQ(ArgTable.count, 0);
  EXPECT_EQ(ArgTable.lengths[0], 8191);
  EXPECT_EQ(test::Host().err, test::Error(u"Buffer overflow: b = 8191, MAX_ARG_LEN = 8192 \r\n"));
}

// After "AB  " and its end take 5 positions, 8186 of the 8190 c's fill the buffer to 8191 before
// the overflow.
TEST_F(ParseArgsTest, OverflowKeepsStoredTokensUntrimmed) {
  // "ab  " ends at the comma but is trimmed only by a complete parse.
  const std::u16string text = u"ab  ," + std::u16string(8190, u'c');
  EXPECT_EQ(ParseArgs(text.c_str(), 0x82), -1);
  EXPECT_EQ(ArgTable.count, 0);
  EXPECT_EQ(ArgTable.lengths[0], 4);
  EXPECT_EQ(std::u16string(ArgTable.tokens[0]), u"AB  ");
  EXPECT_EQ(ArgTable.lengths[1], 8186);
  EXPECT_EQ(test::Host().err, test::Error(u"Buffer overflow: b = 8191, MAX_ARG_LEN = 8192 \r\n"));
}

// Each "tX " is 3 characters, so 3000 of them make 9000. Only 1024 tokens are stored, taking 3072
// positions. The last kept token is "T" plus 'A' + 1023 % 26, which is 9, giving "TJ".
TEST_F(ParseArgsTest, TokensBeyondThe1024thAreDropped) {
  std::u16string text;
  for (int k = 0; k < 3000; ++k) text += u"t" + std::u16string(1, char16_t(u'a' + k % 26)) + u" ";
  // The dropped characters take no positions: 9000 characters do not overflow.
  EXPECT_EQ(ParseArgs(text.c_str(), 0x85), 1024);
  const Tokens tokens = TableTokens();
  ASSERT_EQ(tokens.size(), 1024u);
  EXPECT_EQ(tokens[1023], u"T" + std::u16string(1, char16_t(u'A' + 1023 % 26)));
  EXPECT_EQ(test::Host().err, u"");
}

// The 1025th token is dropped without an error, and the count stays 1024.
TEST_F(ParseArgsTest, The1025thTokenIsDropped) {
  std::u16string text;
  for (int k = 0; k < 1025; ++k) text += k == 1024 ? u"last" : u"x ";
  EXPECT_EQ(ParseArgs(text.c_str(), 0x85), 1024);
  const Tokens tokens = TableTokens();
  EXPECT_EQ(tokens, Tokens(1024, u"X"));
}

// The first 1024 commas each close an empty token. The remaining commas and the "x" add nothing.
TEST_F(ParseArgsTest, CommasBeyondThe1024thTokenEndNothing) {
  const std::u16string text = std::u16string(1500, u',') + u"x";
  EXPECT_EQ(ParseArgs(text.c_str(), 0x82), 1024);
  EXPECT_EQ(TableTokens(), Tokens(1024, u""));
}

// With the function flags, the three commas close the long token and two empty ones, and the
// trailing comma adds no token. The empty tokens need no character positions.
TEST_F(ParseArgsTest, TokenEndsWithTheBufferFullStillCount) {
  // 8190 characters and their token end fill 8191 positions; the empty
  // tokens after them end in a full buffer.
  const std::u16string text = std::u16string(8190, u'a') + u",,,";
  EXPECT_EQ(ParseArgs(text.c_str(), 0x82), 3);
  EXPECT_EQ(TableTokens(), (Tokens{std::u16string(8190, u'A'), u"", u""}));
  EXPECT_EQ(test::Host().err, u"");
}

// The "b" needs a position after the buffer is full, so the overflow reports b = 8192.
TEST_F(ParseArgsTest, CharacterAfterAFullBufferOverflows) {
  const std::u16string text = std::u16string(8190, u'a') + u",,,b";
  EXPECT_EQ(ParseArgs(text.c_str(), 0x82), -1);
  EXPECT_EQ(ArgTable.count, 0);
  EXPECT_EQ(test::Host().err, test::Error(u"Buffer overflow: b = 8192, MAX_ARG_LEN = 8192 \r\n"));
}

}  // namespace
}  // namespace velmora::vatix
