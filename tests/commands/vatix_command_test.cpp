/*
 * Drives VatixCommand end to end through the fake host and the FaultPlatform. Each test writes
 * fixture files and sets the console, code page, environment or random draws. It then runs one
 * argument text and compares the exact standard output, standard error and exit code: 1 for
 * argument problems, 2 when the file cannot be opened or holds nothing to pick. Run, ExpectFailure
 * and Output wrap the call. State that outlives a run, the pick history and the recent-files list,
 * is read back through StoredHistory and RecentFiles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/features.h"
#include "engine/pick_line.h"
#include "platform/char_class.h"
#include "report/help_texts.h"
#include "tests/commands/feature_test.h"
#include "tests/support/recent_files.h"
#include "tests/support/stored_history.h"
#include "tests/support/uniform_draw.h"

namespace velmora::vatix::test {
namespace {

// Each line the command writes ends in this, even when the file's lines end in a bare line feed.
const std::u16string kCrLf = u"\r\n";
// kSaying's line as it is read, before any formatting.
constexpr std::u16string_view kSayingText = u"\"A\tb\" it's so.\u00A7Bob";
// The worked example of wrapping at 40 columns.
constexpr std::string_view kLong =
    "The quick brown fox jumps over the lazy dog and keeps on running far away.\n";
// At width 40 the first line stops after "lazy": it is 39 characters, and " dog" would bring it to
// 43.
const std::u16string kLongAt40 =
    u"The quick brown fox jumps over the lazy\r\ndog and keeps on running far away.\r\n";
// With no width the line is written whole; only its end becomes CR LF.
const std::u16string kLongUnwrapped =
    u"The quick brown fox jumps over the lazy dog and keeps on running far away.\r\n";

class VatixCommandTest : public FeatureTest {
 protected:
  // Arguments go in as one text, as the host hands them to the command, so tokenizing is part of
  // what is tested.
  int Run(const std::u16string& arguments) { return VatixCommand(arguments.c_str()); }

  // Runs the command and expects a failure with exactly this error text.
  void ExpectFailure(const std::u16string& arguments, int exitCode, const std::u16string& error) {
    // The host persists across the cases of one test, so the captured streams are cleared to hold
    // only this run.
    Host().out.clear();
    Host().err.clear();
    // A known value shows whether a failing run wrote the last line: it must still read "earlier"
    // afterwards.
    Copy16(LastLineText, MAX_ARG_LEN, u"earlier");
    EXPECT_EQ(Run(arguments), exitCode);
    EXPECT_EQ(Host().err, error);
    EXPECT_EQ(Host().out, u"") << "standard output must stay empty on failure";
    EXPECT_EQ(std::u16string(LastLineText), u"earlier");
  }

  // Runs the command and returns what it wrote; expects success.
  std::u16string Output(const std::u16string& arguments) {
    // Cleared for the same reason as in ExpectFailure: the caller compares the whole of
    // Host().out.
    Host().out.clear();
    Host().err.clear();
    EXPECT_EQ(Run(arguments), 0) << ToUtf8(Host().err);
    EXPECT_EQ(Host().err, u"");
    return Host().out;
  }
};

TEST_F(VatixCommandTest, NullArgumentsFailSilently) {
  // A null argument text ends with exit code 1, and nothing is written to either stream.
  EXPECT_EQ(VatixCommand(nullptr), 1);
  EXPECT_EQ(Host().out, u"");
  EXPECT_EQ(Host().err, u"");
}

TEST_F(VatixCommandTest, SwitchErrorsEndTheCommandWithExitCode1) {
  const std::u16string file = Arg("saying.txt");
  Write("saying.txt", kSaying);
  struct Case {
    std::u16string arguments;
    std::u16string message;
    const char* shows;
  };
  // Each message echoes the offending token upper-cased, so /n: becomes /N:. Values may be
  // hexadecimal, so /N0x101 is 257 and fails the range. A token that extends a switch taking a
  // value, such as /NBX, is read as /N with a bad value and gives a syntax error. One that extends
  // a plain switch, such as /BX, is unknown.
  const Case cases[] = {
      {u"/N " + file, u"Syntax error: \"/N\"\r\n", "/N without a value"},
      {u"/n: " + file, u"Syntax error: \"/N:\"\r\n", "/N with only a separator"},
      {u"/N::5 " + file, u"Syntax error: \"/N::5\"\r\n", "a second separator"},
      {u"/N-1 " + file, u"Syntax error: \"/N-1\"\r\n", "a sign"},
      {u"/N257 " + file, u"n must be 0 - 256\r\n", "/N above 256"},
      {u"/N0x101 " + file, u"n must be 0 - 256\r\n", "/N above 256 in hexadecimal"},
      {u"/T " + file, u"Syntax error: \"/T\"\r\n", "/T without a value"},
      {u"/t21 " + file, u"Tab size must be 0 - 20\r\n", "/T above 20"},
      {u"/W=x " + file, u"Syntax error: \"/W=X\"\r\n", "/W not a number, upper-cased"},
      {u"/W39 " + file, u"Width must be 0 or 40 - 256\r\n", "/W below 40"},
      {u"/W1 " + file, u"Width must be 0 or 40 - 256\r\n", "/W of 1"},
      {u"/W:257 " + file, u"Width must be 0 or 40 - 256\r\n", "/W above 256"},
      {u"/# " + file, u"Syntax error: \"/#\"\r\n", "/# without a value"},
      {u"/#x " + file, u"Syntax error: \"/#X\"\r\n", "/# not a number"},
      {u"/CP " + file, u"Bad code page \"/CP\"\r\n", "/CP without a value"},
      {u"/cp:abc " + file, u"Bad code page \"/CP:ABC\"\r\n", "/CP not a number"},
      {u"/CP932 " + file, u"Code page 932 not supported\r\n", "a code page not in the table"},
      {u"/CP0 " + file, u"Code page 0 not supported\r\n", "code page 0"},
      {u"/X " + file, u"Unknown option: \"/X\"\r\n", "an unknown switch"},
      {u"/BX " + file, u"Unknown option: \"/BX\"\r\n", "/B with a character added"},
      {u"/LF2 " + file, u"Unknown option: \"/LF2\"\r\n", "/LF with a character added"},
      {u"/Qq " + file, u"Unknown option: \"/QQ\"\r\n", "/Q with a character added"},
      {u"/NBX " + file, u"Syntax error: \"/NBX\"\r\n", "/NB with more reaches /N"},
      {u"/ncx " + file, u"Syntax error: \"/NCX\"\r\n", "/NC with more reaches /N"},
      {file + u" other.txt", u"Syntax error: \"OTHER.TXT\"\r\n", "a second file name"},
      {u"/X /?", u"Unknown option: \"/X\"\r\n", "an error before help is reported"},
      {u"/T99 /X", u"Tab size must be 0 - 20\r\n", "the first error decides"},
      {u"", u"Missing filename\r\n", "no file name and no VATIX variable"},
      {u"/B /H", u"Missing filename\r\n", "switches but no file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    ExpectFailure(c.arguments, 1, Error(c.message));
  }
}

TEST_F(VatixCommandTest, SwitchesShapeTheLine) {
  const std::u16string file = Arg("saying.txt");
  Write("saying.txt", kSaying);
  // Without /H or /NC the § splits the line. The attribution goes on a line of its own after a
  // blank one, indented 20 blanks and led by "-- ", or by an em dash under /Q.
  const std::u16string setOff = kCrLf + kCrLf + kIndent + u"-- Bob\r\n";
  const std::u16string setOffTypographic = kCrLf + kCrLf + kIndent + u"\u2014 Bob\r\n";
  struct Case {
    std::u16string arguments;
    std::u16string expected;
    const char* shows;
  };
  // The tab follows "A in columns 0 and 1, so tabs of 4 add 2 blanks. Tabs of 8 add 6, tabs of 20
  // (0x14) add 18, and tabs of 3 add 1.
  const Case cases[] = {
      {file, u"\"A  b\" it's so." + setOff, "tabs of 4, attribution set off with --"},
      {file + u" /nc", u"\"A  b\" it's so.\u00A7Bob\r\n", "/NC keeps the marks"},
      {u"/H " + file, u"\"A  b\" it's so.\r\n", "/H hides the attribution"},
      {u"/b/h " + file, u"\"A  b\" it's so.\r\n", "/B and /H written together"},
      {u"/T0 " + file, u"\"A\tb\" it's so." + setOff, "tab size 0 keeps the tab"},
      {u"/T:8 " + file, u"\"A" + std::u16string(6, u' ') + u"b\" it's so." + setOff,
       "tab size 8 after a colon"},
      {u"/t=0x14 " + file, u"\"A" + std::u16string(18, u' ') + u"b\" it's so." + setOff,
       "tab size 20 in hexadecimal after ="},
      {u"/T2 /T3 " + file, u"\"A b\" it's so." + setOff, "the last value of a switch counts"},
      {u"/Q " + file, u"\u201CA  b\u201D it\u2019s so." + setOffTypographic,
       "/Q makes quotes typographic and the dash an em dash"},
      {u"/q/nc " + file, u"\u201CA  b\u201D it\u2019s so.\u00A7Bob\r\n",
       "/Q still applies under /NC"},
      {u"/Q /H " + file, u"\u201CA  b\u201D it\u2019s so.\r\n", "/Q with /H"},
      {u"/LF " + file, u"\n\"A  b\" it's so." + setOff, "/LF puts a line feed first"},
      {u"/N0 /NB /B " + file, u"\"A  b\" it's so." + setOff, "switches without visible effect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    EXPECT_EQ(Output(c.arguments), c.expected);
    EXPECT_EQ(std::u16string(LastLineText), kSayingText) << "the raw line is kept";
  }
}

TEST_F(VatixCommandTest, WidthComesFromTheConsoleOrFromW) {
  const std::u16string file = Arg("long.txt");
  Write("long.txt", kLong);
  struct Case {
    bool console;
    int consoleWidth;
    std::u16string arguments;
    std::u16string expected;
    const char* shows;
  };
  // The width to wrap at comes from /W when given, else from the console, and redirected output
  // without /W is not wrapped. At width 30, "The quick brown fox jumps over" would be 30
  // characters, so "over" moves down: a line holds at most width minus one.
  const Case cases[] = {
      {false, 40, file, kLongUnwrapped, "redirected output is not wrapped"},
      {false, 40, u"/W40 " + file, kLongAt40, "/W wraps redirected output"},
      {false, 40, u"/W256 " + file, kLongUnwrapped, "the widest width"},
      {true, 40, file, kLongAt40, "a console wraps at its width"},
      {true, 40, u"/W0 " + file, kLongUnwrapped, "/W0 turns wrapping off on a console"},
      {true, 0, file, kLongUnwrapped, "an unreadable console width is 0"},
      {true, 30, file,
       u"The quick brown fox jumps\r\nover the lazy dog and keeps\r\non running far away.\r\n",
       "a console narrower than 40 is taken as it is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    // The console flag decides whether the platform's width is asked for at all; consoleWidth is
    // what the platform then reports.
    Host().console = c.console;
    System().consoleWidth = c.consoleWidth;
    EXPECT_EQ(Output(c.arguments), c.expected);
  }
}

TEST_F(VatixCommandTest, TabStopsRestartAfterABreakMarkOnlyWhenWrapping) {
  const std::u16string file = Arg("marks.txt");
  Write("marks.txt", "abcdefghijklm\xC2\xB6\tc\n");
  // Without a width the tab after ¶ counts from column 14 (13 letters and the mark) and reaches
  // the stop at 16 with two blanks. With /W40 the break restarts the columns at 0, and the tab
  // takes four.
  EXPECT_EQ(Output(file), u"abcdefghijklm\r\n  c\r\n");
  EXPECT_EQ(Output(u"/W40 " + file), u"abcdefghijklm\r\n    c\r\n");
}

// The set-off attribution line is long enough to be wrapped itself, which
// it is only when it is set off before the line is wrapped.
TEST_F(VatixCommandTest, AttributionIsSetOffBeforeWrapping) {
  const std::u16string file = Arg("attributed.txt");
  Write("attributed.txt",
        "Be brief.\xC2\xA7"
        "Anonymous author of many words\n");
  // The set-off line is 39 characters up to "author" (20 blanks, "-- " and the name's first two
  // words), and " of" would make 42, so it breaks there.
  EXPECT_EQ(Output(u"/W40 " + file),
            u"Be brief.\r\n\r\n" + kIndent + u"-- Anonymous author\r\nof many words\r\n");
  EXPECT_EQ(Output(file),
            u"Be brief.\r\n\r\n" + kIndent + u"-- Anonymous author of many words\r\n");
  EXPECT_EQ(Output(u"/H /W40 " + file), u"Be brief.\r\n");
}

TEST_F(VatixCommandTest, HelpEndsTheCommandWithoutReadingTheFile) {
  const std::u16string help = std::u16string(CommandIntroText) + CommandUsageText;
  const std::u16string banner = u"\r\n\t\t\t\tVatix  1.2.4.2 (x64)\r\n";
  EXPECT_EQ(Output(u"/?"), help);
  EXPECT_EQ(Output(u"/??"), help + banner);
  EXPECT_EQ(Output(Arg("missing.txt") + u" /?"), help) << "a missing file is not looked at";
  EXPECT_EQ(Output(u"/? /X"), help) << "tokens after help are not looked at";
  // No pick was made, so the number keeps the fixture's -1.
  EXPECT_EQ(LastLineNumber, -1);
}

TEST_F(VatixCommandTest, QuotedNameWithBlanksIsOneToken) {
  Write("my sayings.txt", "Only line here.\n");
  // The quotes hold the name and its blank together as one token; /NC after the name is still read
  // as a switch.
  EXPECT_EQ(Output(Quoted(Arg("my sayings.txt")) + u" /NC"), u"Only line here.\r\n");
}

TEST_F(VatixCommandTest, MissingFileReportsThePickFailure) {
  const std::u16string file = Arg("missing.txt");
  Host().out.clear();
  // A missing file is a pick failure with exit code 2, and the message gives the name upper-cased
  // as the command saw it.
  EXPECT_EQ(Run(file), 2);
  EXPECT_EQ(Host().out, u"");
  EXPECT_TRUE(Host().err.starts_with(Error(u"Error opening \"" + UpperCased(file) + u"\":\r\n")))
      << ToUtf8(Host().err);
}

TEST_F(VatixCommandTest, ListFileNamesTheFileToPickFrom) {
  Write("a sayings.txt", "From the listed file.\n");
  Write("other.txt", "From the other file.\n");
  Write("list.txt",
        "\"" + ToUtf8(Name("a sayings.txt")) + "\"\n" + ToUtf8(Name("other.txt")) + "\n");
  // The first draw chooses in the list, the second in the chosen file.
  System().randomValues = {ValueForRank(0, 2), 0};
  // The list holds one name per line. The first is quoted because of its blank, and the quotes are
  // gone before it is opened.
  EXPECT_EQ(Output(u"@" + Arg("list.txt")), u"From the listed file.\r\n");
  System().randomValues = {ValueForRank(1, 2), 0};
  EXPECT_EQ(Output(u"@" + Arg("list.txt")), u"From the other file.\r\n");
  EXPECT_EQ(LastLineNumber, 0) << "the pick in the listed file is recorded";
  EXPECT_EQ(StoredHistory(UpperCased(Arg("list.txt"))), std::vector<uint32_t>{})
      << "the list's pick is not recorded";
}

TEST_F(VatixCommandTest, ListPickIsUniformWhateverTheSwitches) {
  std::string list;
  for (int k = 0; k < 10; ++k) {
    const std::string name = "f" + std::to_string(k) + ".txt";
    Write(name, "from f" + std::to_string(k) + "\nsecond line\n");
    list += ToUtf8(Name(name)) + "\n";
  }
  Write("list.txt", list);
  // The draw at the middle takes the sixth name uniformly, the fifth biased;
  // the line number applies only to the listed file.
  System().randomValues = {0x80000000};
  EXPECT_EQ(Output(u"/B /#0 @" + Arg("list.txt")), u"from f5\r\n");
}

TEST_F(VatixCommandTest, ListFileFailures) {
  Write("empty list.txt", "");
  Write("bad list.txt", "no-such-file.txt\n");
  struct Case {
    std::u16string arguments;
    int exitCode;
    std::u16string errorStart;
    const char* shows;
  };
  // Every case ends with exit code 2. "@" alone, or with a missing file, is taken as the file name
  // itself. An empty list is reported as empty. A missing listed name is quoted as written in the
  // list, not upper-cased.
  const Case cases[] = {
      {u"@", 2, Error(u"Error opening \"@\":\r\n"), "@ alone is the file name"},
      {u"@" + Arg("missing.txt"), 2,
       Error(u"Error opening \"@" + UpperCased(Arg("missing.txt")) + u"\":\r\n"),
       "@ and a missing file is the file name"},
      {Quoted(u"@" + Arg("empty list.txt")), 2,
       Error(u"\"" + UpperCased(Arg("empty list.txt")) + u"\" is empty!\r\n"),
       "an empty list file cannot be picked from"},
      {Quoted(u"@" + Arg("bad list.txt")), 2, Error(u"Error opening \"no-such-file.txt\":\r\n"),
       "the listed file is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    Host().out.clear();
    Host().err.clear();
    EXPECT_EQ(Run(c.arguments), c.exitCode);
    EXPECT_EQ(Host().out, u"");
    EXPECT_TRUE(Host().err.starts_with(c.errorStart)) << ToUtf8(Host().err);
  }
}

TEST_F(VatixCommandTest, VatixVariableNamesTheDefaultFile) {
  Write("default file.txt", "From the default file.\n");
  Write("given.txt", "From the given file.\n");
  // The value is taken whole: not split at blanks and not upper-cased.
  System().environment[u"VATIX"] = Name("default file.txt");
  EXPECT_EQ(Output(u""), u"From the default file.\r\n");
  EXPECT_EQ(Output(u"/nc"), u"From the default file.\r\n");
  EXPECT_EQ(Output(Arg("given.txt")), u"From the given file.\r\n");

  System().environment[u"VATIX"] = Name("missing.txt");
  // A missing default file is a pick failure, exit 2, named exactly as the variable gives it.
  EXPECT_EQ(Run(u""), 2);
  EXPECT_TRUE(Host().err.starts_with(Error(u"Error opening \"" + Name("missing.txt") + u"\"")))
      << ToUtf8(Host().err);

  // An empty value counts as no file name at all.
  System().environment[u"VATIX"] = u"";
  ExpectFailure(u"", 1, Error(u"Missing filename\r\n"));
  // A value that fills the whole file-name buffer is refused the same way, before any attempt to
  // open it.
  System().environment[u"VATIX"] = std::u16string(kTrueNameLength, u'x');
  ExpectFailure(u"", 1, Error(u"Missing filename\r\n"));
}

TEST_F(VatixCommandTest, VatixVariableMayNameAListFile) {
  Write("only.txt", "Listed.\n");
  Write("list.txt", ToUtf8(Name("only.txt")) + "\n");
  // The value passes through the same list-file resolution as a name on the command line.
  System().environment[u"VATIX"] = u"@" + Name("list.txt");
  EXPECT_EQ(Output(u""), u"Listed.\r\n");
}

TEST_F(VatixCommandTest, CodePageDecodesSingleByteFiles) {
  const std::u16string file = Arg("cyrillic.txt");
  // A byte above 127 in a file read by code page: under 1252 it is À, under 1251 the Cyrillic А.
  // 932 is not in the table and falls back to the 1252 result, and 0x4E3 is 1251.
  Write("cyrillic.txt", "Letter \xC0 here\n");
  struct Case {
    uint32_t ansiCodePage;
    std::u16string switches;
    std::u16string expected;
    const char* shows;
  };
  const Case cases[] = {
      {1252, u"", u"Letter \u00C0 here\r\n", "the system's code page 1252"},
      {1251, u"", u"Letter \u0410 here\r\n", "the system's code page 1251"},
      {932, u"", u"Letter \u00C0 here\r\n", "a system code page not in the table falls back"},
      {1252, u"/CP1251 ", u"Letter \u0410 here\r\n", "/CP1251"},
      {1252, u"/cp:0x4E3 ", u"Letter \u0410 here\r\n", "/CP in hexadecimal after a colon"},
      {1251, u"/CP=1252 ", u"Letter \u00C0 here\r\n", "/CP overrides the system's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    System().ansiCodePage = c.ansiCodePage;
    EXPECT_EQ(Output(c.switches + file), c.expected);
  }
}

TEST_F(VatixCommandTest, ExplicitLineNumberLeavesTheHistoryAlone) {
  const std::u16string file = Arg("lines.txt");
  Write("lines.txt", "first\n\n   \nsecond\nthird\n");
  // A draw of 0 takes the first line. This pick stores a history and sets LastLineNumber to 0,
  // which the explicit picks below must leave as they are.
  System().randomValues = {0};
  EXPECT_EQ(Output(file), u"first\r\n");
  const std::vector<uint32_t> history = StoredHistory(UpperCased(file));
  ASSERT_FALSE(history.empty());
  ASSERT_EQ(LastLineNumber, 0);
  struct Case {
    std::u16string switchText;
    std::u16string expected;
  };
  // Numbering skips the empty line and the line of three blanks, so /#1 is "second" and /#:0x2 is
  // "third". /N20 beside /# changes nothing stored.
  for (const Case& c : {Case{u"/#0", u"first\r\n"}, Case{u"/#1", u"second\r\n"},
                        Case{u"/#:0x2", u"third\r\n"}, Case{u"/#=1 /N20", u"second\r\n"}}) {
    SCOPED_TRACE(ToUtf8(c.switchText));
    EXPECT_EQ(Output(c.switchText + u" " + file), c.expected);
    EXPECT_EQ(StoredHistory(UpperCased(file)), history);
    EXPECT_EQ(LastLineNumber, 0);
  }
}

TEST_F(VatixCommandTest, LineNumberBeyondTheFileIsAnOrdinaryPick) {
  // A number that is no line of the file is ignored: the pick avoids and
  // records as /N says, and keeps the file on the recent-files list.
  struct Case {
    std::u16string switches;
    std::u16string shown;
    std::vector<uint32_t> history;  // after a first pick of l0
    bool listed;
  };
  // Histories list the newest pick first. After l0, a pick of l1 keeps {1, 0} under /N20 or the
  // default, and only {1} under /N1. /N0 avoids nothing, so the draw of 0 gives l0 again, stores
  // no history and leaves the file off the recent list. /#6 is one past l5, the last of the six
  // lines.
  const Case cases[] = {
      {u"/#99 /N20", u"l1\r\n", {1, 0}, true}, {u"/#:999", u"l1\r\n", {1, 0}, true},
      {u"/#6", u"l1\r\n", {1, 0}, true},       {u"/#99 /N1", u"l1\r\n", {1}, true},
      {u"/#99 /N0", u"l0\r\n", {}, false},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.switches));
    const std::string name = "six" + std::to_string(k++) + ".txt";
    const std::u16string file = Arg(name);
    Write(name, NumberedLines(6));
    // Both picks draw 0, so the second shows the first line the stored history does not exclude.
    System().randomValues = {0};
    EXPECT_EQ(Output(file), u"l0\r\n");
    ASSERT_EQ(StoredHistory(UpperCased(file)), std::vector<uint32_t>{0});
    System().randomValues = {0};
    EXPECT_EQ(Output(c.switches + u" " + file), c.shown);
    EXPECT_EQ(StoredHistory(UpperCased(file)), c.history);
    EXPECT_EQ(LastLineNumber, c.shown == u"l1\r\n" ? 1 : 0);
    const std::vector<std::u16string> recent = RecentFiles();
    EXPECT_EQ(std::count(recent.begin(), recent.end(), UpperCased(file)), c.listed ? 1 : 0);
  }
}

TEST_F(VatixCommandTest, RememberedCountDecidesWhichRecentPicksAreAvoided) {
  // Sixteen lines and every draw at the start: each pick is the first line
  // not among the avoided ones, so the picks repeat with a period of the
  // count avoided plus one (at most 16 - 4 lines are avoided).
  struct Case {
    std::u16string switches;
    int period;
    const char* shows;
  };
  // 0x100 is 256, above the 12 lines a 16-line file can have avoided, so the period is 12 + 1 =
  // 13.
  const Case cases[] = {
      {u"", 11, "10 by default"},
      {u"/N0 ", 1, "/N0 avoids nothing"},
      {u"/N1 ", 2, "/N1 avoids the last pick"},
      {u"/N:0x100 ", 13, "/N 256 in hexadecimal, capped at lines - 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    ExpectPicksRepeatEvery(c.period, kCrLf,
                           [&](const std::string& name) { return Output(c.switches + Arg(name)); });
  }
}

TEST_F(VatixCommandTest, BiasedChoiceFavoursEarlyLines) {
  const std::u16string file = Arg("ten.txt");
  Write("ten.txt", NumberedLines(10));
  // 0x80000000 is the middle of the 32-bit draw range: taken uniformly over ten lines it gives l5,
  // and under /B the same draw gives l4. /N0 keeps the first run's pick from excluding a line in
  // the second.
  System().randomValues = {0x80000000};
  EXPECT_EQ(Output(u"/N0 " + file), u"l5\r\n");
  System().randomValues = {0x80000000};
  EXPECT_EQ(Output(u"/N0 /B " + file), u"l4\r\n");
}

TEST_F(VatixCommandTest, ByteOrderMarkOnlyForUnicodeOutputToAFile) {
  const std::u16string file = Arg("short.txt");
  Write("short.txt", "Short line.\n");
  struct Case {
    bool console;
    bool unicodeOutput;
    HostVersionNumbers version;
    const char16_t* utf8Option;
    std::u16string switches;
    std::u16string expected;
    const char* shows;
  };
  // 13.4.46 is the first version on which the utf8output option brings a mark, and old is the
  // build just before it.
  const HostVersionNumbers old{13, 4, 45};
  const HostVersionNumbers first{13, 4, 46};
  // A mark is written only to output that is not a console. It needs Unicode output from the host,
  // or from 13.4.46 on an option reading exactly yes in any case. /NB suppresses it, and it comes
  // before /LF's line feed.
  const Case cases[] = {
      {false, true, old, u"no", u"", u"\uFEFFShort line.\r\n", "a Unicode host"},
      {true, true, old, u"no", u"", u"Short line.\r\n", "never on a console"},
      {false, true, old, u"no", u"/NB ", u"Short line.\r\n", "/NB turns the mark off"},
      {false, true, old, u"no", u"/LF ", u"\uFEFF\nShort line.\r\n", "the mark before /LF"},
      {false, true, old, u"no", u"/NB /LF ", u"\nShort line.\r\n", "/LF without the mark"},
      {false, false, first, u"yes", u"", u"\uFEFFShort line.\r\n", "UTF-8 output on 13.4.46"},
      {false, false, first, u"YeS", u"", u"\uFEFFShort line.\r\n", "the option in any case"},
      {false, false, HostVersionNumbers{14, 0, 0}, u"yes", u"", u"\uFEFFShort line.\r\n",
       "a later host"},
      {false, false, first, u"no", u"", u"Short line.\r\n", "UTF-8 output off"},
      {false, false, first, u"yes ", u"", u"Short line.\r\n", "only yes itself counts"},
      {false, false, old, u"yes", u"", u"Short line.\r\n", "a host before 13.4.46"},
      {false, false, HostVersionNumbers{-1, -1, -1}, u"yes", u"", u"Short line.\r\n",
       "an unreadable version"},
      {false, false, first, u"yes", u"/NB ", u"Short line.\r\n", "/NB with UTF-8 output"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    Host().console = c.console;
    Host().unicodeOutput = c.unicodeOutput;
    // Set in every case, so no earlier case's value lingers in the host that persists between
    // them.
    Host().variables[u"%@option[utf8output]"] = c.utf8Option;
    HostVersion = c.version;
    EXPECT_EQ(Output(c.switches + file), c.expected);
  }
}

TEST_F(VatixCommandTest, OverflowingArgumentsFailInsteadOfFallingBack) {
  Write("default.txt", "From the default file.\n");
  System().environment[u"VATIX"] = Name("default.txt");
  // 8200 characters exceed MAX_ARG_LEN, 8192. The command must report the overflow with exit 1
  // rather than fall back to the file named by VATIX.
  const std::u16string arguments = u"/nc " + std::u16string(8200, u'x');
  ExpectFailure(arguments, 1, Error(u"Buffer overflow: b = 8191, MAX_ARG_LEN = 8192 \r\n"));
}

TEST_F(VatixCommandTest, LastLineTextKeepsTheRawLine) {
  Write("saying.txt", kSaying);
  // /Q and /W40 change only what is shown: LastLineText keeps the line as read, tab and §
  // included.
  Output(u"/Q /W40 " + Arg("saying.txt"));
  EXPECT_EQ(std::u16string(LastLineText), kSayingText);
  // A failed pick leaves it as it was.
  EXPECT_EQ(Run(Arg("missing.txt")), 2);
  EXPECT_EQ(std::u16string(LastLineText), kSayingText);
}

}  // namespace
}  // namespace velmora::vatix::test
