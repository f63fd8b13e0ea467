/*
 * Tests VatixFunction, which reads comma-separated arguments from a host buffer and, on success,
 * overwrites that buffer with one line picked from a file. The arguments are, in order: file name,
 * n, flags, width, tab size and code page. The fixture's Call builds the buffer, clears the host's
 * output and error streams, and calls the function. Value also expects a return of 0 and no
 * messages. Failures are told apart by the return code (-1 for bad arguments, -2 for a failed
 * pick), the error text and the buffer left behind. The fake system's random values and ANSI code
 * page steer each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/features.h"
#include "engine/pick_line.h"
#include "platform/char_class.h"
#include "tests/commands/feature_test.h"
#include "tests/support/uniform_draw.h"

namespace velmora::vatix::test {
namespace {

class VatixFunctionTest : public FeatureTest {
 protected:
  // Calls the function on a host buffer of MAX_ARG_LEN characters holding
  // the argument text; returns the result and leaves the buffer's text.
  int Call(const std::u16string& arguments) {
    // The buffer is never shorter than MAX_ARG_LEN, and is one unit longer than the text when the
    // arguments are longer, so Copy16 always has room for the terminator. The '#' fill means no
    // zero lies beyond the text unless the function writes one.
    buffer_.assign(std::max<size_t>(MAX_ARG_LEN, arguments.size() + 1), u'#');
    Copy16(buffer_.data(), buffer_.size(), arguments);
    // Both streams are emptied so that each call's messages are checked on their own.
    Host().out.clear();
    Host().err.clear();
    return VatixFunction(buffer_.data());
  }
  // Reads only up to the first null, so this is the text the function left before its terminator.
  std::u16string Buffer() const { return buffer_.data(); }

  // The function's value; expects success and no message.
  std::u16string Value(const std::u16string& arguments) {
    // On a failure the error text is printed, to show why the call was refused.
    EXPECT_EQ(Call(arguments), 0) << ToUtf8(Host().err);
    EXPECT_EQ(Host().err, u"");
    EXPECT_EQ(Host().out, u"");
    return Buffer();
  }

 private:
  // Resized and refilled on every Call; Buffer reads it afterwards.
  std::vector<char16_t> buffer_;
};

TEST_F(VatixFunctionTest, NullBufferIsRefused) {
  // A null buffer also gives -1, like an argument error, but no message is written.
  EXPECT_EQ(VatixFunction(nullptr), -1);
  EXPECT_EQ(Host().err, u"");
}

TEST_F(VatixFunctionTest, ArgumentErrorsAreReportedInTheirOrder) {
  struct Case {
    std::u16string arguments;
    std::u16string message;
    const char* shows;
  };
  // Arguments are checked left to right and only the first fault is reported. Text that is not a
  // number is echoed upper-cased. The allowed ranges are: n 0–256, width 0 or 40–256, tab size
  // 0–20, and a code page from the supported table. So "f,x,y,z" names only n.
  const Case cases[] = {
      {u"", u"Missing filename\r\n", "no arguments"},
      {u",5", u"Missing filename\r\n", "an empty file name"},
      {u"\"\",5", u"Missing filename\r\n", "a quoted empty file name"},
      {u"f,ten", u"Invalid n: \"TEN\"\r\n", "n not a number, upper-cased"},
      {u"f,257", u"n must be 0 - 256\r\n", "n above 256"},
      {u"f,-1", u"Invalid n: \"-1\"\r\n", "a negative n"},
      {u"f,,abc", u"Invalid flags: \"ABC\"\r\n", "flags not a number"},
      {u"f,,,w", u"Invalid width: \"W\"\r\n", "width not a number"},
      {u"f,,,30", u"Width must be 0 or 40 - 256\r\n", "width below 40"},
      {u"f,,,1", u"Width must be 0 or 40 - 256\r\n", "width 1"},
      {u"f,,,257", u"Width must be 0 or 40 - 256\r\n", "width above 256"},
      {u"f,,,,t", u"Invalid tab size: \"T\"\r\n", "tab size not a number"},
      {u"f,,,,21", u"Tab size must be 0 - 20\r\n", "tab size above 20"},
      {u"f,,,,,abc", u"Bad code page \"ABC\"\r\n", "code page not a number"},
      {u"f,,,,,932", u"Code page 932 not supported\r\n", "a code page not in the table"},
      {u"f,,,,,0", u"Code page 0 not supported\r\n", "code page 0"},
      {u"f,x,y,z", u"Invalid n: \"X\"\r\n", "the first argument at fault decides"},
      {u"f,1 0", u"Invalid n: \"1 0\"\r\n", "blanks inside an argument stay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    EXPECT_EQ(Call(c.arguments), -1);
    EXPECT_EQ(Host().err, Error(c.message));
    EXPECT_EQ(Host().out, u"");
    // On every argument error the buffer still holds exactly the text it was given.
    EXPECT_EQ(Buffer(), c.arguments) << "the buffer keeps the argument text";
  }
}

TEST_F(VatixFunctionTest, ArgumentsShapeTheValue) {
  const std::u16string file = Name("saying.txt");
  Write("saying.txt", kSaying);
  struct Case {
    std::u16string arguments;
    std::u16string expected;
    const char* shows;
  };
  // The file's line is the saying, a section mark, then the attribution "Bob". 0xFFFFFC7E clears
  // exactly bits 0, 0x80, 0x100 and 0x200, the four bits these tests give meaning to, so nothing
  // changes. With width 60 and the default tab size of 4, the tab after "\"A" (two columns)
  // becomes two blanks. With tab size 8 it becomes six blanks, reaching column 8.
  const Case cases[] = {
      {file, u"\"A\tb\" it's so.\u00A7Bob", "only a name: the line untouched"},
      {u"  " + file + u"  ,  0  ", u"\"A\tb\" it's so.\u00A7Bob", "blanks around arguments"},
      {file + u",,0x80", u"\"A\tb\" it's so.", "0x80 hides the attribution"},
      {file + u",,0x200", u"\"A\tb\" it's so.\r\nBob", "0x200 turns marks into CR LF"},
      {file + u",,256", u"\u201CA\tb\u201D it\u2019s so.\u00A7Bob", "0x100 typographic quotes"},
      {file + u",,0xFFFFFC7E", u"\"A\tb\" it's so.\u00A7Bob", "other bits do nothing"},
      {file + u",,,60", u"\"A  b\" it's so.\u00B6\u00B6" + kIndent + u"-- Bob",
       "a width sets tabs of 4, sets off and keeps marks"},
      {file + u",,0x300,60", u"\u201CA  b\u201D it\u2019s so.\r\n\r\n" + kIndent + u"\u2014 Bob",
       "width with typographic quotes and CR LF"},
      {file + u",,0x80,60", u"\"A  b\" it's so.", "hiding wins over setting off"},
      {file + u",,,0", u"\"A\tb\" it's so.\u00A7Bob", "width 0 is no wrapping"},
      {file + u",,,60,0", u"\"A\tb\" it's so.\u00B6\u00B6" + kIndent + u"-- Bob",
       "tab size 0 with a width keeps the tab"},
      {file + u",,,,8", u"\"A" + std::u16string(6, u' ') + u"b\" it's so.\u00A7Bob",
       "tab size 8 without a width changes nothing else"},
      {file + u",0,0,0,0,1252,extra", u"\"A\tb\" it's so.\u00A7Bob", "a seventh argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    // Value also checks that each case succeeds with no message.
    EXPECT_EQ(Value(c.arguments), c.expected);
  }
}

TEST_F(VatixFunctionTest, WidthWrapsTheValue) {
  Write("long.txt", "The quick brown fox jumps over the lazy dog and keeps on running far away.\n");
  const std::u16string file = Name("long.txt");
  // "The quick brown fox jumps over the lazy" is 39 characters; adding " dog" would reach 43, past
  // 40. So the blank there becomes a pilcrow, or CR LF with flag 0x200.
  EXPECT_EQ(Value(file + u",,,40"),
            u"The quick brown fox jumps over the lazy\u00B6dog and keeps on running far away.");
  EXPECT_EQ(Value(file + u",,0x200,40"),
            u"The quick brown fox jumps over the lazy\r\ndog and keeps on running far away.");
}

// The set-off attribution line is long enough to be wrapped itself, which
// it is only when it is set off before the line is wrapped.
TEST_F(VatixFunctionTest, AttributionIsSetOffBeforeWrapping) {
  // The bytes C2 A7 are the UTF-8 form of the section mark, as the unwrapped value on the last
  // line shows.
  Write("attributed.txt",
        "Be brief.\xC2\xA7"
        "Anonymous author of many words\n");
  const std::u16string file = Name("attributed.txt");
  EXPECT_EQ(Value(file + u",,,40"),
            u"Be brief.\u00B6\u00B6" + kIndent + u"-- Anonymous author\u00B6of many words");
  EXPECT_EQ(Value(file), u"Be brief.\u00A7Anonymous author of many words");
}

TEST_F(VatixFunctionTest, QuotedNameWithACommaIsOneArgument) {
  Write("a, b.txt", "Comma line.\n");
  // The quotes keep the comma inside the file name, so ",0" that follows is read as n.
  EXPECT_EQ(Value(Quoted(Name("a, b.txt")) + u",0"), u"Comma line.");
}

TEST_F(VatixFunctionTest, CodePageDecodesSingleByteFiles) {
  const std::u16string file = Name("cyrillic.txt");
  Write("cyrillic.txt", "Letter \xC0 here\n");
  struct Case {
    uint32_t ansiCodePage;
    std::u16string codePage;
    std::u16string expected;
    const char* shows;
  };
  // With no sixth argument the system's ANSI code page decides the decoding, and a page missing
  // from the table (932) falls back to 1252. A sixth argument overrides the system page. 0x4E4 is
  // 4·256 + 14·16 + 4 = 1252.
  const Case cases[] = {
      {1252, u"", u"Letter \u00C0 here", "the system's code page 1252"},
      {1251, u"", u"Letter \u0410 here", "the system's code page 1251"},
      {932, u"", u"Letter \u00C0 here", "a system code page not in the table falls back"},
      {1252, u",,,,,1251", u"Letter \u0410 here", "the sixth argument"},
      {1251, u",,,,,0x4E4", u"Letter \u00C0 here", "1252 in hexadecimal overrides"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    // Set before each call, since the value differs from case to case.
    System().ansiCodePage = c.ansiCodePage;
    EXPECT_EQ(Value(file + c.codePage), c.expected);
  }
}

TEST_F(VatixFunctionTest, RememberedCountDecidesWhichRecentPicksAreAvoided) {
  // Sixteen lines and every draw at the start: the picks repeat with a
  // period of the count avoided plus one (at most 16 - 4 are avoided).
  struct Case {
    std::u16string extra;
    int period;
    const char* shows;
  };
  // The period is n + 1: the default 10 gives 11, and 0 gives 1. n 256 (0x100) is capped at 16 − 4
  // = 12, giving 13.
  const Case cases[] = {
      {u"", 11, "10 by default"},
      {u",,1", 11, "an empty n with flags 1 keeps the default"},
      {u",0", 1, "n 0 avoids nothing"},
      {u",1", 2, "n 1 avoids the last pick"},
      {u",0x100", 13, "n 256 in hexadecimal, capped at lines - 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    // Each pick goes through the whole function with this case's extra arguments.
    ExpectPicksRepeatEvery(c.period, u"",
                           [&](const std::string& name) { return Value(Name(name) + c.extra); });
  }
}

TEST_F(VatixFunctionTest, BiasedChoiceFavoursEarlyLines) {
  struct Case {
    std::u16string extra;
    std::u16string expected;
  };
  // A fresh file of ten lines and the draw at its middle.
  int round = 0;
  // Without flags the middle draw gives l5. With bit 0 set, alone or among all bits, it gives the
  // earlier l4, and n 0 does not change that.
  for (const Case& c : {Case{u"", u"l5"}, Case{u",,1", u"l4"}, Case{u",0,1", u"l4"},
                        Case{u",,0xFFFFFFFF", u"l4"}}) {
    SCOPED_TRACE(ToUtf8(c.extra));
    // Each case gets its own file name, so no pick recorded in an earlier case takes part.
    const std::string name = "ten" + std::to_string(round++) + ".txt";
    Write(name, NumberedLines(10));
    System().randomValues = {0x80000000};
    EXPECT_EQ(Value(Name(name) + c.extra), c.expected);
  }
}

TEST_F(VatixFunctionTest, PickIsRecordedButLastLineTextUntouched) {
  Write("lines.txt", "first\n\n   \nsecond\nthird\n");
  Copy16(LastLineText, MAX_ARG_LEN, u"from the command");
  System().randomValues = {ValueForRank(1, 3)};
  EXPECT_EQ(Value(Name("lines.txt")), u"second");
  EXPECT_EQ(LastLineNumber, 1);
  // Only the number is recorded; the text set beforehand is left as it was.
  EXPECT_EQ(std::u16string(LastLineText), u"from the command");
}

TEST_F(VatixFunctionTest, FailedPickGivesMinus2) {
  // A file that cannot be opened gives -2, and the message carries the name upper-cased.
  EXPECT_EQ(Call(Name("missing.txt")), -2);
  EXPECT_TRUE(Host().err.starts_with(Error(u"Error opening \"" + UpperCased(Name("missing.txt")))))
      << ToUtf8(Host().err);
  Write("blank.txt", "  \n\t\n");
  // A file holding only blanks and tabs counts as having no text.
  EXPECT_EQ(Call(Name("blank.txt")), -2);
  EXPECT_EQ(Host().err, Error(u"\"" + UpperCased(Name("blank.txt")) + u"\" contains no text!\r\n"));
  EXPECT_EQ(LastLineNumber, -1);
}

TEST_F(VatixFunctionTest, OverflowingArgumentsAreAnError) {
  Write("saying.txt", kSaying);
  // The third argument alone is 8200 characters, longer than the 8192-unit limit.
  const std::u16string arguments = Name("saying.txt") + u",0," + std::u16string(8200, u'1');
  EXPECT_EQ(Call(arguments), -1);
  EXPECT_TRUE(Host().err.starts_with(Error(u"Buffer overflow: b = 8191, MAX_ARG_LEN = 8192")))
      << ToUtf8(Host().err);
  EXPECT_EQ(Buffer(), arguments);
  // The buffer is unchanged and no pick is recorded.
  EXPECT_EQ(LastLineNumber, -1);
}

}  // namespace
}  // namespace velmora::vatix::test
