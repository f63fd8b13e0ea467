/*
 * Checks ParseCommandLine and JoinArguments against tables of cases. Each row carries a short
 * description that is streamed into every failure message, so a failing row can be told apart from
 * the others. Parsing rows give the words and the expected flags, steps and leftover arguments.
 * Joining rows give the arguments and the single text expected, with Exists deciding which
 * absolute paths count as files.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>

#include "host/argument_text.h"

namespace velmora::vatix {
namespace {

using Words = std::vector<std::u16string>;

// One expected parse: the words given, the four flags they should set, the -c/-b steps in the
// order they appear, and the words left over as VATIX's own arguments.
struct OptionsCase {
  const char* shows;
  Words words;
  bool unicode, utf8, help, interactive;
  std::vector<HostStep> steps;
  Words arguments;
};

// Options are read only up to the first plain word, so in "-U -8 /Q -U" the last -U is an
// argument. -c takes the next word even when it starts with a dash, so "-c -i" gives a kLine step
// "-i", not interactive mode.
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
    {"options come before the arguments",
     {u"-U", u"-8", u"/Q", u"-U"},
     true,
     true,
     false,
     false,
     {},
     {u"/Q", u"-U"}},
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
    // ASSERT rather than EXPECT, because checking the fields of a rejected parse would only add
    // noise.
    ASSERT_TRUE(ParseCommandLine(c.words, options, error)) << c.shows;
    EXPECT_EQ(options.unicodeOutput, c.unicode) << c.shows;
    EXPECT_EQ(options.utf8Output, c.utf8) << c.shows;
    EXPECT_EQ(options.help, c.help) << c.shows;
    EXPECT_EQ(options.interactive, c.interactive) << c.shows;
    EXPECT_EQ(options.steps, c.steps) << c.shows;
    EXPECT_EQ(options.arguments, c.arguments) << c.shows;
  }
}

// Each rejected line must make ParseCommandLine return false and set exactly the listed error
// text.
TEST(CommandLineTest, RejectsCommandLinesThatMakeNoSense) {
  const struct {
    const char* shows;
    Words words;
    std::u16string error;
  } rows[] = {
      {"-c without its line", {u"-c", u"echo", u"-c"}, u"option -c needs a line"},
      {"-b without its file", {u"-b"}, u"option -b needs a file name"},
      {"unknown option", {u"-x", u"file"}, u"unknown option -x"},
      {"-i with -c", {u"-i", u"-c", u"echo"}, u"-i cannot be combined with -c or -b"},
      {"arguments after -c", {u"-c", u"echo", u"stray"}, u"unexpected argument stray"},
      {"arguments after -i", {u"-i", u"stray"}, u"unexpected argument stray"},
  };
  for (const auto& row : rows) {
    HostOptions options;
    std::u16string error;
    EXPECT_FALSE(ParseCommandLine(row.words, options, error)) << row.shows;
    EXPECT_EQ(error, row.error) << row.shows;
  }
}

// Paths that exist in this test's world.
bool Exists(std::u16string_view path) {
  // Only these three paths count as existing, so the rows can separate an existing absolute path
  // from a missing one such as /home/ann/none.txt.
  return path == u"/home/ann/says.txt" || path == u"/home/ann/my list" || path == u"/";
}

// Arguments are joined with single spaces. One holding white space or a comma is quoted whole. An
// absolute path that Exists accepts gets a Z: prefix, also after a leading @. The prefix is added
// before quoting, so the quotes wrap "@Z:/home/ann/my list".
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
      {"existing absolute path", {u"/B", u"/home/ann/says.txt"}, u"/B Z:/home/ann/says.txt"},
      {"list file after @", {u"@/home/ann/says.txt"}, u"@Z:/home/ann/says.txt"},
      {"drive form, then quoted", {u"@/home/ann/my list"}, u"\"@Z:/home/ann/my list\""},
      {"the root", {u"/"}, u"Z:/"},
      {"a switch that is no file stays",
       {u"/W:60", u"/home/ann/none.txt"},
       u"/W:60 /home/ann/none.txt"},
      {"relative names stay", {u"says.txt", u"@says.txt"}, u"says.txt @says.txt"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(JoinArguments(row.arguments, Exists), row.joined) << row.shows;
  }
}

TEST(ArgumentTextTest, WithoutAPathTestNothingIsRewritten) {
  // With no path test given, no path gets the drive prefix, but quoting still applies.
  EXPECT_EQ(JoinArguments({u"/home/ann/says.txt", u"a b"}), u"/home/ann/says.txt \"a b\"");
}

}  // namespace
}  // namespace velmora::vatix
