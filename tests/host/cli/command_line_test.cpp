/*
 * Tests ParseCommandLine, which turns a command line's words into HostOptions: host flags, an
 * ordered list of -c lines and -b batch files, an optional tool, and the arguments passed on to
 * the command, where the command's own short and long options become slash switches. Each table
 * row holds the words and the expected fields or the exact error text, and every row gets fresh
 * options and a fresh error string. Further tests check that HostUsageText shows each option
 * beside its switch. They also cover JoinArguments, WithDriveForms, ProgramArgumentText and
 * LineArgumentText, which join, quote and length-check argument text and write absolute paths in a
 * Z: drive form.
 */
#include "host/cli/command_line.h"

#include <gtest/gtest.h>

#include "host/lines/argument_text.h"

namespace velmora::vatix {
namespace {

using Words = std::vector<std::u16string>;

// One row of the option table: shows labels the row in failure output, words is the input, and the
// remaining fields are the HostOptions values the parse must produce.
struct OptionsCase {
  const char* shows;
  Words words;
  // Expected unicodeOutput, utf8Output, help and interactive, in that order, matching the four
  // comparisons in the loop below.
  bool unicode, utf8, help, interactive;
  // The -c lines and -b files in the order they appear on the command line, each tagged with its
  // HostStep kind.
  std::vector<HostStep> steps;
  Words arguments;
};

// In "-U8qH", U and 8 are host letters and q and H are the command's, so only /Q and /H reach the
// arguments, ahead of "f". In the -c/-b row, the last -c takes "-i" as its line, so interactive
// stays false.
const OptionsCase kOptions[] = {
    {"no words: VATIX without arguments", {}, false, false, false, false, {}, {}},
    {"plain words are VATIX's arguments",
     {u"/B", u"file.txt"},
     false,
     false,
     false,
     false,
     {},
     {u"/B", u"file.txt"}},
    {"options stand anywhere among the arguments",
     {u"-U", u"/Q", u"-8"},
     true,
     true,
     false,
     false,
     {},
     {u"/Q"}},
    {"letters bundled, host's and command's",
     {u"-U8qH", u"f"},
     true,
     true,
     false,
     false,
     {},
     {u"/Q", u"/H", u"f"}},
    {"-c and -b keep their order",
     {u"-8", u"-c", u"echo 1", u"-b", u"run.btm", u"-c", u"-i"},
     false,
     true,
     false,
     false,
     {{HostStep::kLine, u"echo 1"}, {HostStep::kBatchFile, u"run.btm"}, {HostStep::kLine, u"-i"}},
     {}},
    {"interactive", {u"-U", u"-i"}, true, false, false, true, {}, {}},
    {"--help", {u"--help"}, false, false, true, false, {}, {}},
    {"-h among the options", {u"-U", u"-h"}, true, false, true, false, {}, {}},
    {"after -- every word is an argument",
     {u"--", u"-c", u"x"},
     false,
     false,
     false,
     false,
     {},
     {u"-c", u"x"}},
    {"a lone dash is an argument", {u"-"}, false, false, false, false, {}, {u"-"}},
};

TEST(CommandLineTest, ReadsOptionsStepsAndArguments) {
  for (const OptionsCase& c : kOptions) {
    HostOptions options;
    std::u16string error;
    // ASSERT_TRUE inside the loop ends the whole test at the first row that is refused, so later
    // rows go unchecked until that row parses.
    ASSERT_TRUE(ParseCommandLine(c.words, options, error)) << c.shows;
    EXPECT_EQ(options.unicodeOutput, c.unicode) << c.shows;
    EXPECT_EQ(options.utf8Output, c.utf8) << c.shows;
    EXPECT_EQ(options.help, c.help) << c.shows;
    EXPECT_EQ(options.interactive, c.interactive) << c.shows;
    EXPECT_EQ(options.steps, c.steps) << c.shows;
    EXPECT_EQ(options.arguments, c.arguments) << c.shows;
  }
}

// Each row must be refused with exactly this text. The first row shows that the second -c still
// needs a line even though the first -c had one. "--h" is a prefix of three long names, so it is
// ambiguous and all three are listed. Once -c, -i or a tool is given, the command's options such
// as -q are reported as unexpected arguments.
TEST(CommandLineTest, RejectsCommandLinesThatMakeNoSense) {
  const struct {
    const char* shows;
    Words words;
    std::u16string error;
  } rows[] = {
      {"-c without its line", {u"-c", u"echo", u"-c"}, u"option -c needs a line"},
      {"-b without its file", {u"-b"}, u"option -b needs a file name"},
      {"unknown option", {u"-x", u"file"}, u"unknown option -x"},
      {"unknown option after the file", {u"file", u"-x"}, u"unknown option -x"},
      {"unknown letter in a bundle", {u"-qxH"}, u"unknown option -x"},
      {"unknown long option", {u"--quiet"}, u"unknown option --quiet"},
      {"a shortened name that fits several",
       {u"--h"},
       u"option --h is ambiguous: --help --history --hide-attribution"},
      {"a value for a switch without one", {u"--quotes=yes"}, u"option --quotes takes no value"},
      {"a short option's value missing", {u"-w"}, u"option -w needs a value"},
      {"a long option's value missing", {u"f", u"--width"}, u"option --width needs a value"},
      {"a double quote in a value",
       {u"--width=6\"0"},
       u"--width needs 0 or a number from 40 to 256, not \"6\"0\""},
      {"a slash in a value", {u"-w6/Q"}, u"-w needs 0 or a number from 40 to 256, not \"6/Q\""},
      {"the command's options with -c", {u"-c", u"echo", u"-q"}, u"unexpected argument -q"},
      {"the command's options with a tool", {u"-q", u"--history"}, u"unexpected argument -q"},
      {"-i with -c", {u"-i", u"-c", u"echo"}, u"-i cannot be combined with -c or -b"},
      {"arguments after -c", {u"-c", u"echo", u"stray"}, u"unexpected argument stray"},
      {"arguments after -i", {u"-i", u"stray"}, u"unexpected argument stray"},
      {"--version takes nothing", {u"--version", u"x"}, u"unexpected argument x"},
      {"--history takes one file", {u"--history", u"a", u"b"}, u"unexpected argument b"},
      {"--forget needs its file", {u"--forget"}, u"option --forget needs a file name"},
      {"--forget takes one file", {u"--forget", u"a", u"b"}, u"unexpected argument b"},
      {"--forget-all takes nothing", {u"--forget-all", u"a"}, u"unexpected argument a"},
      {"--from-fortune needs a file",
       {u"--from-fortune"},
       u"option --from-fortune needs a file name"},
      {"a tool with -c",
       {u"-c", u"echo", u"--history"},
       u"--history cannot be combined with -c, -b or -i"},
      {"a tool with -i",
       {u"-i", u"--forget-all"},
       u"--forget-all cannot be combined with -c, -b or -i"},
      {"a tool's file after = and another", {u"--forget=a", u"b"}, u"unexpected argument b"},
      {"nothing after = for a tool", {u"--forget="}, u"option --forget needs a file name"},
      {"a value for a tool without files", {u"--version=x"}, u"option --version takes no value"},
      {"an unknown option after a tool's file", {u"--forget", u"-x"}, u"unknown option -x"},
      {"the command's options after a tool",
       {u"--history", u"a", u"-q"},
       u"unexpected argument -q"},
      {"two tools",
       {u"--from-fortune", u"a", u"--history"},
       u"--history cannot be combined with --from-fortune"},
      {"-f with a host line",
       {u"-f", u"-c", u"VATIX a"},
       u"-f cannot be combined with -c, -b, -i or a tool"},
      {"--short with --match",
       {u"--short", u"-m", u"x", u"a"},
       u"--short cannot be combined with -m"},
      {"--source with a host line",
       {u"--source", u"-c", u"VATIX a"},
       u"--source cannot be combined with -c, -b, -i or a tool"},
  };
  // Fresh options and error per row, so nothing a refused row wrote can make a later row pass.
  for (const auto& row : rows) {
    HostOptions options;
    std::u16string error;
    EXPECT_FALSE(ParseCommandLine(row.words, options, error)) << row.shows;
    EXPECT_EQ(error, row.error) << row.shows;
  }
}

// A value the plugin would refuse is named as the user typed its option,
// with what the option needs, and the message needs no pointer to --help.
TEST(CommandLineTest, RefusesSwitchValuesInTheUsersOwnWords) {
  // The message names the option the way it was typed: "-w" stays short, but the shortened "--wid"
  // is named in full as "--width". The rows cover these ranges: width 0 or 40 to 256, count 0 to
  // 256, tab size 0 to 20, a line number that fits 32 bits, and a fixed list of code pages. In
  // "-qt 21" the t ends the bundle, so it takes the next word as its value.
  const struct {
    const char* shows;
    Words words;
    std::u16string error;
  } rows[] = {
      {"a width that is no number",
       {u"--width=abc", u"f"},
       u"--width needs 0 or a number from 40 to 256, not \"abc\""},
      {"a width below the range",
       {u"-w", u"39"},
       u"-w needs 0 or a number from 40 to 256, not \"39\""},
      {"a width above it",
       {u"--wid=257"},
       u"--width needs 0 or a number from 40 to 256, not \"257\""},
      {"a file taken for the width",
       {u"-w", u"a.txt"},
       u"-w needs 0 or a number from 40 to 256, not \"a.txt\""},
      {"a negative line", {u"-l", u"-1", u"f"}, u"-l needs a line number, not \"-1\""},
      {"a line past 32 bits",
       {u"--line=4294967296"},
       u"--line needs a line number, not \"4294967296\""},
      {"an empty count", {u"--avoid="}, u"--avoid needs a number from 0 to 256, not \"\""},
      {"a count above the history", {u"-n257"}, u"-n needs a number from 0 to 256, not \"257\""},
      {"a tab size above the largest",
       {u"-qt", u"21"},
       u"-t needs a number from 0 to 20, not \"21\""},
      {"white space in a value",
       {u"--tab-size=1 2"},
       u"--tab-size needs a number from 0 to 20, not \"1 2\""},
      {"a sign", {u"-t+4"}, u"-t needs a number from 0 to 20, not \"+4\""},
      {"a code page not supported",
       {u"--code-page=932"},
       u"--code-page needs one of the code pages 437, 720, 737, 775, 850, 852, 855, 857, 858, "
       u"862, 866, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, not \"932\""},
  };
  for (const auto& row : rows) {
    HostOptions options;
    std::u16string error;
    EXPECT_FALSE(ParseCommandLine(row.words, options, error)) << row.shows;
    EXPECT_EQ(error, row.error) << row.shows;
    // Only this test checks errorSaysAll; the rejection rows above compare the text alone.
    EXPECT_TRUE(options.errorSaysAll) << row.shows;
  }
}

// A tool sets options.tool, and the words after it land in arguments as file names. After "=" the
// value is the file even when it looks like an option ("--hist=-q"). Only the first "--" ends
// option reading; any later "--" is a file.
TEST(CommandLineTest, ToolsTakeTheirWordsAsFileNames) {
  const struct {
    const char* shows;
    Words words;
    HostTool tool;
    Words files;
  } rows[] = {
      {"VATIX runs without a tool", {u"a.txt"}, HostTool::kNone, {u"a.txt"}},
      {"--version", {u"--version"}, HostTool::kVersion, {}},
      {"--history", {u"--history"}, HostTool::kHistory, {}},
      {"--history FILE", {u"-U", u"--history", u"a.txt"}, HostTool::kHistory, {u"a.txt"}},
      {"--forget FILE", {u"--forget", u"x"}, HostTool::kForget, {u"x"}},
      {"--forget-all", {u"--forget-all"}, HostTool::kForgetAll, {}},
      {"--from-fortune FILE...",
       {u"--from-fortune", u"a", u"b"},
       HostTool::kFromFortune,
       {u"a", u"b"}},
      {"options among a tool's files",
       {u"--from-fortune", u"a", u"-U", u"b", u"-8"},
       HostTool::kFromFortune,
       {u"a", u"b"}},
      {"-- after a tool's file",
       {u"--from-fortune", u"a", u"--", u"-U"},
       HostTool::kFromFortune,
       {u"a", u"-U"}},
      {"--forget=FILE", {u"--forget=s.txt"}, HostTool::kForget, {u"s.txt"}},
      {"--history=FILE, shortened", {u"--hist=-q"}, HostTool::kHistory, {u"-q"}},
      {"-- ends a tool's options", {u"--history", u"--", u"-q"}, HostTool::kHistory, {u"-q"}},
      {"only the first -- ends them",
       {u"--from-fortune=a", u"--", u"--"},
       HostTool::kFromFortune,
       {u"a", u"--"}},
  };
  for (const auto& row : rows) {
    HostOptions options;
    std::u16string error;
    ASSERT_TRUE(ParseCommandLine(row.words, options, error)) << row.shows;
    EXPECT_EQ(options.tool, row.tool) << row.shows;
    EXPECT_EQ(options.arguments, row.files) << row.shows;
  }
}

// Options may stand anywhere before "--", after a tool's files too.
TEST(CommandLineTest, OptionsAfterAToolStillCount) {
  // The same tool, file and -U in three orders must give one result, so neither the position of -U
  // nor that of the file matters.
  for (const Words& words : {Words{u"--history", u"a", u"-U"}, Words{u"-U", u"--history", u"a"},
                             Words{u"--history", u"-U", u"a"}}) {
    HostOptions options;
    std::u16string error;
    ASSERT_TRUE(ParseCommandLine(words, options, error));
    EXPECT_EQ(options.tool, HostTool::kHistory);
    EXPECT_EQ(options.arguments, Words{u"a"});
    EXPECT_TRUE(options.unicodeOutput);
  }
}

// Long and short forms map onto the same slash switch, and a value is written as /X:value exactly
// as typed, so "0x10" is passed on as "0x10" and not as a decimal. Slash switches the user typed,
// like "/H", pass through unchanged. After "--", words such as "-w" are files.
TEST(CommandLineTest, TheCommandsOptionsBecomeItsSwitches) {
  const struct {
    const char* shows;
    Words words;
    Words arguments;
  } rows[] = {
      {"each flag, long",
       {u"--biased", u"--hide-attribution", u"--blank-line", u"--no-bom", u"--no-conversion",
        u"--quotes"},
       {u"/B", u"/H", u"/LF", u"/NB", u"/NC", u"/Q"}},
      {"each flag, short", {u"-B", u"-H", u"-q"}, {u"/B", u"/H", u"/Q"}},
      {"each value, --name=N",
       {u"--avoid=3", u"--tab-size=8", u"--width=60", u"--code-page=1251", u"--line=0x10"},
       {u"/N:3", u"/T:8", u"/W:60", u"/CP:1251", u"/#:0x10"}},
      {"each value, --name N",
       {u"--avoid", u"3", u"--tab-size", u"8", u"--width", u"60", u"--code-page", u"1251",
        u"--line", u"7"},
       {u"/N:3", u"/T:8", u"/W:60", u"/CP:1251", u"/#:7"}},
      {"each value, -x N and -xN",
       {u"-n", u"3", u"-t8", u"-w", u"60", u"-l7"},
       {u"/N:3", u"/T:8", u"/W:60", u"/#:7"}},
      {"a value last in a bundle", {u"-qw60", u"-Hl", u"2"}, {u"/Q", u"/W:60", u"/H", u"/#:2"}},
      {"each limit's edge, as the plugin takes it",
       {u"--width=0", u"-w256", u"-w40", u"--avoid=256", u"-t20", u"-t0", u"--line=0xFFFFFFFF"},
       {u"/W:0", u"/W:256", u"/W:40", u"/N:256", u"/T:20", u"/T:0", u"/#:0xFFFFFFFF"}},
      {"a shortened long name", {u"--quo", u"--wid=70"}, {u"/Q", u"/W:70"}},
      {"options after the file, slash switches kept",
       {u"says.txt", u"-q", u"/H"},
       {u"says.txt", u"/Q", u"/H"}},
      {"after -- a word like an option is a file",
       {u"-q", u"--", u"-w", u"/B"},
       {u"/Q", u"-w", u"/B"}},
  };
  for (const auto& row : rows) {
    HostOptions options;
    std::u16string error;
    ASSERT_TRUE(ParseCommandLine(row.words, options, error)) << row.shows;
    EXPECT_EQ(options.arguments, row.arguments) << row.shows;
  }
}

// Each expected line must occur somewhere in the help text with this exact padding. The search is
// by substring, so neither the order of these lines nor the text around them is checked.
TEST(CommandLineTest, HelpListsEveryOptionWithItsSwitch) {
  const std::u16string help = HostUsageText();
  for (const std::u16string_view line :
       {u"  -B, --biased               /B   ", u"  -H, --hide-attribution     /H   ",
        u"      --blank-line           /LF  ", u"      --no-bom               /NB  ",
        u"      --no-conversion        /NC  ", u"  -q, --quotes               /Q   ",
        u"  -n, --avoid=N              /N   ", u"  -t, --tab-size=SIZE        /T   ",
        u"  -w, --width=WIDTH          /W   ", u"      --code-page=CODEPAGE   /CP  ",
        u"  -l, --line=LINE            /#   ", u"  -h, --help                 /?   "}) {
    // The failure message narrows each UTF-16 unit to char, which is enough for these ASCII lines.
    EXPECT_NE(help.find(line), std::u16string::npos) << std::string(line.begin(), line.end());
  }
}

// The folders that exist at the top of this test's world.
bool TopFolderExists(std::u16string_view folder) {
  // Only these three exact strings count as existing, so folders like "/nosuch", "/n5" or "/cp"
  // count as missing in the rows below.
  return folder == u"/home" || folder == u"/tmp" || folder == u"/";
}

// The path is rewritten first and quoted second, so "@/home/ann/my list" comes out quoted whole,
// with the @ inside the quotes. A word is left as it stands when it has a single piece
// ("/nosuch.txt") or when its first piece is no existing folder and reads as a switch ("/n5",
// "/cp"). A missing first folder that reads as no switch ("/nosuch") is still rewritten.
TEST(ArgumentTextTest, JoinsQuotesAndWritesPathsInDriveForm) {
  const struct {
    const char* shows;
    Words arguments;
    std::u16string joined;
  } rows[] = {
      {"nothing", {}, u""},
      {"single spaces between", {u"/B", u"/N:3", u"f.txt"}, u"/B /N:3 f.txt"},
      {"white space is quoted", {u"my file.txt", u"/Q"}, u"\"my file.txt\" /Q"},
      {"a tab is white space", {u"a\tb"}, u"\"a\tb\""},
      {"a comma is quoted", {u"a,b"}, u"\"a,b\""},
      {"absolute path", {u"/B", u"/home/ann/says.txt"}, u"/B Z:/home/ann/says.txt"},
      {"a missing file in an existing folder",
       {u"/W:60", u"/home/nosuch/x.txt"},
       u"/W:60 Z:/home/nosuch/x.txt"},
      {"list file after @", {u"@/home/ann/says.txt"}, u"@Z:/home/ann/says.txt"},
      {"drive form, then quoted", {u"@/home/ann/my list"}, u"\"@Z:/home/ann/my list\""},
      {"the root", {u"/"}, u"Z:/"},
      {"switches written together stay", {u"/Q/H", u"/N:3/B"}, u"/Q/H /N:3/B"},
      {"a first folder that does not exist", {u"/nosuch/x.txt"}, u"Z:/nosuch/x.txt"},
      {"one that a switch reads as", {u"/n5/x.txt", u"/cp/x"}, u"/n5/x.txt /cp/x"},
      {"one piece alone is a switch", {u"/nosuch.txt"}, u"/nosuch.txt"},
      {"relative names stay", {u"says.txt", u"@says.txt"}, u"says.txt @says.txt"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(JoinArguments(row.arguments, TopFolderExists), row.joined) << row.shows;
  }
}

// With no folder test given, JoinArguments still quotes words that hold white space but writes no
// drive form, even for a path under an existing folder.
TEST(ArgumentTextTest, WithoutAFolderTestNothingIsRewritten) {
  EXPECT_EQ(JoinArguments({u"/home/ann/says.txt", u"a b"}), u"/home/ann/says.txt \"a b\"");
}

// WithDriveForms rewrites a whole line word by word and keeps its white space, including tabs and
// blanks at the ends, untouched. A quoted word is rewritten inside its quotes, and an @ may stand
// before the quote or inside it. Names that are already in drive form or relative stay as they
// are.
TEST(ArgumentTextTest, LinesGetTheDriveFormWordByWord) {
  const struct {
    const char* shows;
    std::u16string line, converted;
  } rows[] = {
      {"switches and a path", u"/NB /Q/H /tmp/dir/s.txt", u"/NB /Q/H Z:/tmp/dir/s.txt"},
      {"white space kept as it stands", u"  /home/a\t/W:60 ", u"  Z:/home/a\t/W:60 "},
      {"a quoted path with a blank", u"\"/home/my dir/s.txt\" /B", u"\"Z:/home/my dir/s.txt\" /B"},
      {"a quoted first folder with a blank", u"\"/my dir/s.txt\"", u"\"Z:/my dir/s.txt\""},
      {"a list file", u"@/tmp/list @\"/tmp/a b\" \"@/tmp/c\"",
       u"@Z:/tmp/list @\"Z:/tmp/a b\" \"@Z:/tmp/c\""},
      {"a file at the root", u"/tmp", u"Z:/tmp"},
      {"a missing first folder", u"/nosuch/s.txt", u"Z:/nosuch/s.txt"},
      {"switches written together", u"/Q/H /N5/B", u"/Q/H /N5/B"},
      {"relative and drive names stay", u"s.txt Z:/tmp/s.txt", u"s.txt Z:/tmp/s.txt"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(WithDriveForms(row.line, TopFolderExists), row.converted) << row.shows;
  }
}

// A text exactly kArgumentTextLimit long passes through both functions unchanged and leaves error
// empty. Joining "a.txt", a blank and that text goes past the limit, and so does the same line
// with one more character.
TEST(ArgumentTextTest, TextsOverTheLimitAreRefused) {
  std::u16string text, error;
  const std::u16string longest(kArgumentTextLimit, u'0');
  EXPECT_TRUE(ProgramArgumentText({longest}, text, error));
  EXPECT_EQ(text, longest);
  EXPECT_TRUE(LineArgumentText(longest, text, error));
  EXPECT_EQ(text, longest);
  EXPECT_EQ(error, u"");

  const std::u16string message = u"the argument text is longer than 8191 characters";
  EXPECT_FALSE(ProgramArgumentText({u"a.txt", longest}, text, error));
  EXPECT_EQ(error, message) << "joined with a blank";
  // Clearing error first proves that LineArgumentText writes the message itself, rather than the
  // check passing on text left over from the call above.
  error.clear();
  EXPECT_FALSE(LineArgumentText(longest + u"0", text, error));
  EXPECT_EQ(error, message);
}

}  // namespace
}  // namespace velmora::vatix
