#include "platform/char_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/char_class_table.h"
#include "platform/utf.h"

#ifdef _WIN32
#include <wctype.h>
#include <windows.h>

// The system's upper case of a unit, as the registry folds value names.
extern "C" __declspec(dllimport) WCHAR NTAPI RtlUpcaseUnicodeChar(WCHAR c);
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

// The classes answer for every unit as the ranges of their tables say.
TEST(CharClass, EveryUnitIsInItsClassExactlyWhenARangeHoldsIt) {
  const auto held = [](const CharRange* ranges, size_t count, char16_t c) {
    return std::any_of(ranges, ranges + count,
                       [c](const CharRange& r) { return r.first <= c && c <= r.last; });
  };
  int differences = 0;
  for (unsigned unit = 0; unit <= 0xFFFF && differences < 10; ++unit) {
    const char16_t c = char16_t(unit);
    const bool same = IsSpace(c) == held(kSpaceRanges, kSpaceRangesCount, c) &&
                      IsAlpha(c) == held(kAlphaRanges, kAlphaRangesCount, c) &&
                      IsAlnum(c) == held(kAlnumRanges, kAlnumRangesCount, c) &&
                      IsGraph(c) == held(kGraphRanges, kGraphRangesCount, c);
    if (!same) {
      ++differences;
      ADD_FAILURE() << "U+" << std::hex << unit;
    }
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

TEST(CharClass, NamesMatchAsTheRegistryMatchesThem) {
  struct Row {
    std::u16string_view a, b;
    bool same;
    const char* shows;
  };
  const Row rows[] = {
      {u"Files MRU", u"FILES mru", true, "ASCII letters"},
      {u"C:\\S\\\u00e9.txt", u"C:\\s\\\u00c9.TXT", true, "e acute and E acute"},
      {u"\u00ff", u"\u0178", true, "y diaeresis folds outside Latin-1"},
      {u"\u0444\u0430\u0439\u043b", u"\u0424\u0410\u0419\u041b", true, "Cyrillic"},
      {u"\u03c3", u"\u03a3", true, "Greek sigma"},
      {u"\u03c2", u"\u03a3", false, "final sigma has no upper case of its own"},
      {u"\uff41", u"\uff21", true, "full-width letters"},
      {u"\u00df", u"SS", false, "sharp s stays one unit"},
      {u"\u0131", u"I", false, "dotless i is no ASCII letter"},
      {u"\u017f", u"S", false, "long s is no ASCII letter"},
      {u"\u212a", u"K", false, "Kelvin sign"},
      {u"\U00010428", u"\U00010400", false, "Deseret letters: beyond the BMP nothing folds"},
      {u"a{", u"A[", false, "0x7B and 0x5B differ as a and A do"},
      {u"abc", u"abcd", false, "lengths differ"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    EXPECT_EQ(SameName(row.a, row.b), row.same);
  }
}

#ifdef _WIN32
// The shared table is the system's upper case, unit by unit: whenever the
// table is written anew or the system changes, this tells.
TEST(CharClass, TheNameCaseTableIsWhatTheSystemAnswers) {
  int differences = 0;
  for (unsigned unit = 0; unit <= 0xFFFF && differences < 10; ++unit) {
    if (NameUpper(char16_t(unit)) != RtlUpcaseUnicodeChar(WCHAR(unit))) {
      ++differences;
      ADD_FAILURE() << "U+" << std::hex << unit;
    }
  }
}

// And the registry finds a value by every name the table folds alike.
TEST(CharClass, TheRegistryFindsAValueByEveryNameTheTableFoldsAlike) {
  // Right under a key that is always there: a volatile key made on the way
  // (Velmora) would refuse the store's lasting key beneath it until the
  // registry is loaded anew.
  const wchar_t* const kScratch = L"SOFTWARE\\Velmora Vatix name case";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kScratch, 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  int differences = 0;
  for (unsigned unit = 1; unit <= 0xFFFF && differences < 10; ++unit) {
    const char16_t upper = NameUpper(char16_t(unit));
    if (upper == unit) continue;
    const wchar_t name[] = {wchar_t(unit), 0}, folded[] = {wchar_t(upper), 0};
    const DWORD data = unit;
    DWORD found = 0, size = sizeof found;
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    const LONG status =
        RegQueryValueExW(key, folded, nullptr, nullptr, reinterpret_cast<BYTE*>(&found), &size);
    RegDeleteValueW(key, folded);
    if (status != ERROR_SUCCESS || found != unit) {
      ++differences;
      ADD_FAILURE() << "U+" << std::hex << unit;
    }
  }
  RegCloseKey(key);
  RegDeleteKeyW(HKEY_CURRENT_USER, kScratch);
}
#endif

}  // namespace
}  // namespace velmora::vatix
