/*
 * Checks LineRunner, which takes one line and routes its first word. Names in PluginRoutes go to
 * the plugin command. The host handles ECHO, SET, USAGE, HELP, REM and EXIT itself, and anything
 * else is an error. Text is expanded through HostVariables before it is echoed. The fixture's Run
 * builds a new LineRunner for each line, with streams over the CapturePlatform handles so that
 * tests can read back what was written.
 */
#include "host/lines/line_runner.h"

#include <gtest/gtest.h>

#include "host/lines/host_variables.h"
#include "platform/utf.h"
#include "tests/host/base/capture_platform.h"

namespace velmora::vatix {
namespace {

using test::CapturePlatform;

// Call logs live at namespace scope so the plain function callbacks can reach them, and the
// fixture clears them for each test.
std::vector<std::u16string> commandCalls;
std::vector<std::u16string> helpCalls;

// Returns 7 so a test can see that a line's status is the plugin command's result.
int Command(const char16_t* arguments) {
  commandCalls.emplace_back(arguments);
  return 7;
}
int FailingFunction(char16_t*) { return -2; }
// Returns 1 only for "VATIX". HELP turns that into status 0 and anything else into status 1.
int Help(const char16_t* name) {
  helpCalls.emplace_back(name);
  return std::u16string_view(name) == u"VATIX" ? 1 : 0;
}
// Matches only the lower-case name. The text has one CR LF and one lone LF, to show which line
// ends the host rewrites.
int Usage(const char16_t* name, char16_t* buffer) {
  if (std::u16string_view(name) != u"vatix") return 0;
  Copy16(buffer, 1024, u"VATIX /B file\r\n\n\t/B\tBiased\n");
  return 1;
}

class LineRunnerTest : public ::testing::Test {
 protected:
  LineRunnerTest() {
    commandCalls.clear();
    helpCalls.clear();
    routes.commands[u"VATIX"] = Command;
    routes.functions[u"FAIL"] = FailingFunction;
    routes.help = Help;
    routes.usage = Usage;
  }

  LineOutcome Run(std::u16string_view line) {
    OutputStream out(CapturePlatform::Handle(StdStream::kOutput), false);
    OutputStream err(CapturePlatform::Handle(StdStream::kError), false);
    // context.batch is passed in, so a test that sets a batch before Run sees its name and line in
    // messages.
    return LineRunner(routes, variables, context.batch, out, err).Run(line);
  }

  CapturePlatform capture;
  PluginRoutes routes;
  HostContext context;
  HostVariables variables{routes, context};
};

TEST_F(LineRunnerTest, TheFirstWordRoutesToThePluginInAnyCase) {
  // Leading spaces are skipped and the word matches in any case. The single space after the word
  // is dropped, and the rest, trailing space included, is passed on.
  const LineOutcome outcome = Run(u"  vAtIx /B  f.txt ");
  EXPECT_EQ(outcome.status, 7);
  EXPECT_TRUE(outcome.ran);
  // The word and the one space after it are not part of the arguments.
  EXPECT_EQ(commandCalls, std::vector<std::u16string>{u"/B  f.txt "});
  EXPECT_EQ(Run(u"VATIX").status, 7);
  EXPECT_EQ(commandCalls.back(), u"");
}

TEST_F(LineRunnerTest, EchoWritesTheExpandedTextAndALineEnd) {
  context.batch = {.running = true, .name = u"/b/x.btm", .line = 3};
  // "%_batchline" gives 3, "100%%" gives "100%", and the option function gives "no" before ECHO
  // writes the line.
  EXPECT_EQ(Run(u"echo %_batchline: 100%% %@option[utf8output]").status, 0);
  EXPECT_EQ(capture.out, "3: 100% no" + ToUtf8(kLineEnd));
}

TEST_F(LineRunnerTest, EchoOfAFailingFunctionWritesNothing) {
  const LineOutcome outcome = Run(u"ECHO before %@fail[x] after");
  // The function's -2 comes out as status 2, and ECHO writes nothing of the line.
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(outcome.ran);
  EXPECT_EQ(capture.out, "");
}

TEST_F(LineRunnerTest, SetChangesAndRemovesEnvironmentVariables) {
  // SET splits at the first '=': the value keeps its spaces and later '=' signs, and an empty
  // value removes the variable. A word without '=' fails with status 1 and a message on the error
  // stream.
  EXPECT_EQ(Run(u"SET VATIX_RUNNER_TEST=a b=c").status, 0);
  EXPECT_EQ(variables.EnvironmentVariable(u"VATIX_RUNNER_TEST"), u"a b=c");
  EXPECT_EQ(Run(u"set VATIX_RUNNER_TEST=").status, 0);
  EXPECT_EQ(variables.EnvironmentVariable(u"VATIX_RUNNER_TEST"), u"");
  EXPECT_EQ(Run(u"SET novalue").status, 1);
  EXPECT_NE(capture.err.find("SET needs NAME=VALUE"), std::string::npos);
}

TEST_F(LineRunnerTest, UsageWritesThePluginsBufferAsItStands) {
  // CR LF in the host's line end.
  const std::string usage =
      std::string("VATIX /B file") + (kLineEnd == u"\n" ? "\n" : "\r\n") + "\n\t/B\tBiased\n";
  EXPECT_EQ(Run(u"USAGE vatix").status, 0);
  EXPECT_EQ(capture.out, usage);
  // Usage answers 0 for "@vatix", which gives status 1 with nothing written on either stream.
  EXPECT_EQ(Run(u"usage @vatix").status, 1);
  EXPECT_EQ(capture.out, usage) << "nothing more written";
  EXPECT_EQ(capture.err, "");
}

TEST_F(LineRunnerTest, HelpPassesTheNameAndReportsWhetherItWasShown) {
  EXPECT_EQ(Run(u"help  VATIX ").status, 0);
  EXPECT_EQ(Run(u"HELP other").status, 1);
  EXPECT_EQ(helpCalls, (std::vector<std::u16string>{u"VATIX", u"other"}));
}

// None of these lines reaches the plugin or writes anything, and only Exit sets exit.
TEST_F(LineRunnerTest, QuietLinesLeaveTheStatusAlone) {
  const struct {
    const char* shows;
    std::u16string line;
    bool exit;
  } rows[] = {
      {"blank", u"", false},
      {"white space only", u" \t ", false},
      {"remark", u"rem VATIX /B", false},
      {"exit", u"Exit", true},
  };
  for (const auto& row : rows) {
    const LineOutcome outcome = Run(row.line);
    EXPECT_FALSE(outcome.ran) << row.shows;
    EXPECT_EQ(outcome.exit, row.exit) << row.shows;
  }
  EXPECT_TRUE(commandCalls.empty());
  EXPECT_EQ(capture.out + capture.err, "");
}

TEST_F(LineRunnerTest, UnknownLinesAreTheHostsError) {
  EXPECT_EQ(Run(u"shout loud").status, 1);
  EXPECT_EQ(capture.err, "vatix: Unknown command \"shout\"" + ToUtf8(kLineEnd));
  capture.err.clear();
  // While a batch runs, the error carries the file name and line number in brackets, and the '%'
  // in the name is written literally.
  context.batch = {.running = true, .name = u"/b/100%.btm", .line = 4};
  EXPECT_EQ(Run(u"@vatix").status, 1) << "a function is no command";
  EXPECT_EQ(capture.err, "vatix: /b/100%.btm [4]  Unknown command \"@vatix\"" + ToUtf8(kLineEnd));
}

}  // namespace
}  // namespace velmora::vatix
