#include "platform/char_class.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/utf.h"

#ifdef _WIN32
#include <wctype.h>
#endif

namespace velmora::vatix {
namespace {

// Every character the plugin's rules single out, with the classes both
// builds must agree on: space, alpha, digit, alnum, graph.
struct ClassCase {
  char16_t c;
  bool space, alpha, digit, alnum, graph;
  const char* what;
};

constexpr ClassCase kCases[] = {
    {u' ', 1, 0, 0, 0, 0, "space"},
    {u'\t', 1, 0, 0, 0, 0, "tab: white space, not graphic"},
    {u'\r', 1, 0, 0, 0, 0, "CR"},
    {u'\n', 1, 0, 0, 0, 0, "LF"},
    {u'\v', 1, 0, 0, 0, 0, "vertical tab"},
    {u'\f', 1, 0, 0, 0, 0, "form feed"},
    {0x00A0, 1, 0, 0, 0, 0, "no-break space counts as white space"},
    {0x2007, 1, 0, 0, 0, 0, "figure space"},
    {0x202F, 1, 0, 0, 0, 0, "narrow no-break space"},
    {0x3000, 1, 0, 0, 0, 0, "ideographic space"},
    {0x00B2, 0, 0, 0, 1, 1, "superscript two: no digit of a number"},
    {0x0660, 0, 0, 0, 1, 1, "Arabic-Indic zero: no digit of a number"},
    {u'a', 0, 1, 0, 1, 1, "letter"},
    {u'g', 0, 1, 0, 1, 1, "letter"},
    {u'Z', 0, 1, 0, 1, 1, "capital"},
    {u'0', 0, 0, 1, 1, 1, "digit"},
    {u'9', 0, 0, 1, 1, 1, "digit"},
    {u'F', 0, 1, 0, 1, 1, "capital"},
    {u'\'', 0, 0, 0, 0, 1, "apostrophe"},
    {u'"', 0, 0, 0, 0, 1, "double quote"},
    {u'-', 0, 0, 0, 0, 1, "hyphen"},
    {u'\\', 0, 0, 0, 0, 1, "backslash"},
    {u'/', 0, 0, 0, 0, 1, "slash"},
    {0x00A7, 0, 0, 0, 0, 1, "attribution mark is punctuation"},
    {0x00B6, 0, 0, 0, 0, 1, "line-break mark is punctuation"},
    {0x00E9, 0, 1, 0, 1, 1, "e acute"},
    {0x0101, 0, 1, 0, 1, 1, "a macron"},
    {0x014C, 0, 1, 0, 1, 1, "O macron"},
    {0x0410, 0, 1, 0, 1, 1, "Cyrillic A"},
    {0x00BD, 0, 0, 0, 0, 1, "one half: a number sign, not a digit"},
    {0x2018, 0, 0, 0, 0, 1, "left single quote"},
    {0x2019, 0, 0, 0, 0, 1, "right single quote"},
    {0x201C, 0, 0, 0, 0, 1, "left double quote"},
    {0x2014, 0, 0, 0, 0, 1, "em dash"},
    {0x0000, 0, 0, 0, 0, 0, "terminator"},
};

TEST(CharClass, BothBuildsClassifyTheNamedCharactersAlike) {
  for (const ClassCase& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsSpace(c.c), c.space);
    EXPECT_EQ(IsAlpha(c.c), c.alpha);
    EXPECT_EQ(IsDigit(c.c), c.digit);
    EXPECT_EQ(IsAlnum(c.c), c.alnum);
    EXPECT_EQ(IsGraph(c.c), c.graph);
  }
}

#ifdef _WIN32
// The shared table is the Windows C runtime's answers: whenever the table is
// written anew or the runtime changes, this tells.
TEST(CharClass, TheTableIsWhatTheWindowsRuntimeAnswers) {
  int differences = 0;
  for (unsigned unit = 0; unit <= 0xFFFF && differences < 10; ++unit) {
    const char16_t c = char16_t(unit);
    const bool noBreakSpace = c == 0x00A0;
    const bool same = IsSpace(c) == (noBreakSpace || iswspace(c) != 0) &&
                      IsAlpha(c) == (iswalpha(c) != 0) && IsAlnum(c) == (iswalnum(c) != 0) &&
                      IsGraph(c) == (!noBreakSpace && iswgraph(c) != 0);
    if (!same) {
      ++differences;
      ADD_FAILURE() << "U+" << std::hex << unit;
    }
  }
}
#endif

TEST(CharClass, CaseFoldingTouchesOnlyAsciiLetters) {
  EXPECT_EQ(ToUpperAscii(u'a'), u'A');
  EXPECT_EQ(ToUpperAscii(u'z'), u'Z');
  EXPECT_EQ(ToUpperAscii(u'{'), u'{');
  EXPECT_EQ(ToUpperAscii(0x00E9), 0x00E9);
  EXPECT_EQ(ToLowerAscii(u'A'), u'a');
  EXPECT_EQ(ToLowerAscii(u'@'), u'@');
  EXPECT_EQ(ToLowerAscii(0x0100), 0x0100);
}

TEST(CharClass, TextsMatchWithoutRegardToTheCaseOfAsciiLettersAlone) {
  EXPECT_EQ(UpperCased(u"Files MRU \u00e9{@"), u"FILES MRU \u00e9{@");

  struct Row {
    std::u16string_view a, b;
    bool equal;
  };
  const Row rows[] = {
      {u"Files MRU", u"FILES mru", true},
      {u"", u"", true},
      {u"abc", u"abcd", false},
      {u"\u00e9", u"\u00c9", false},  // e acute: not an ASCII letter
      {u"a{", u"A[", false},          // 0x7B and 0x5B differ as a and A do
      {u"@", u"`", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(EqualIgnoringCase(row.a, row.b), row.equal)
        << ToUtf8(row.a) << " ~ " << ToUtf8(row.b);
  }

  // System names and file text in 8 bits: UTF-8 or a code page.
  struct ByteRow {
    std::string_view a, b;
    bool equal;
  };
  const ByteRow byteRows[] = {
      {"windows-1251", "WINDOWS-1251", true},
      {"cp", "CP1251", false},
      {"\xC3\xA9", "\xC3\x89", false},  // e acute and E acute in UTF-8
      {"\xE9", "\xC9", false},          // and in Latin-1
      {"a{", "A[", false},
  };
  for (const ByteRow& row : byteRows) {
    EXPECT_EQ(EqualIgnoringCase(row.a, row.b), row.equal) << row.a << " ~ " << row.b;
  }
}

}  // namespace
}  // namespace velmora::vatix
