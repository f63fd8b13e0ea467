/*
 * Checks HostVariables, which answers internal variables, variable functions and environment
 * lookups for the host. Names routed to the plugin through PluginRoutes are served first.
 * Otherwise the host answers its own names from HostContext, and VATIX_HOST_VERSION supplies the
 * version fields. Messages go to the callback given at construction, and FaultPlatform supplies
 * the environment values some tests set.
 */
#include "host/lines/host_variables.h"

#include <gtest/gtest.h>

#include "abi/limits.h"
#include "platform/platform.h"
#include "platform/utf.h"
#include "tests/support/fault_platform.h"

namespace velmora::vatix {
namespace {

// Shared between EchoFunction and the tests: the argument text the last plugin function found in
// its buffer.
std::u16string lastArguments;

// Reads the terminated arguments from the buffer, then writes them back in brackets through Copy16
// limited to MAX_ARG_LEN.
int EchoFunction(char16_t* buffer) {
  lastArguments = buffer;
  Copy16(buffer, MAX_ARG_LEN, u"[" + lastArguments + u"]");
  return 0;
}
int FailingFunction(char16_t*) { return -1; }
// Answers "9", so a test can tell the plugin's _batch from the host's own "0".
int OwnBatch(char16_t* buffer) {
  buffer[0] = u'9';
  buffer[1] = 0;
  return 0;
}
// Fills the whole buffer with no terminator.
int OverlongVariable(char16_t* buffer) {
  // The test expecting MAX_ARG_LEN - 1 characters relies on this: the host caps what it reads
  // rather than running past the buffer.
  std::fill(buffer, buffer + MAX_ARG_LEN, u'z');
  return 0;
}

// variables is declared after routes and context and keeps references to them, so this declaration
// order is what makes it safe to build. reported gathers every message the host sends.
struct Fixture {
  PluginRoutes routes;
  HostContext context;
  std::u16string reported;  // the host's messages
  HostVariables variables{routes, context,
                          [this](std::u16string_view message) { reported += message; }};
  test::FaultPlatform platform;

  // value is preset to "(untouched)" so that a call leaving it unset would show. Every lookup made
  // through here must return status 0.
  std::u16string Internal(std::u16string_view name) {
    std::u16string value = u"(untouched)";
    EXPECT_EQ(variables.InternalVariable(name, value), 0) << std::string(name.begin(), name.end());
    return value;
  }
};

// With no batch running, _batch is "0" and _batchname is empty, and _transient is "1" while not
// interactive. Names match in any letter case, as _BATCH and _BatchName show.
TEST(HostVariablesTest, HostInternalVariablesFollowTheContext) {
  Fixture f;
  EXPECT_EQ(f.Internal(u"_batch"), u"0");
  EXPECT_EQ(f.Internal(u"_batchname"), u"");
  EXPECT_EQ(f.Internal(u"_transient"), u"1");
  EXPECT_EQ(f.Internal(u"_unknown"), u"") << "an unknown name expands to nothing";

  f.context.interactive = true;
  f.context.batch = {.running = true, .name = u"/tmp/a%b.btm", .line = 12};
  EXPECT_EQ(f.Internal(u"_BATCH"), u"1");
  EXPECT_EQ(f.Internal(u"_BatchName"), u"/tmp/a%b.btm");
  EXPECT_EQ(f.Internal(u"_batchline"), u"12");
  EXPECT_EQ(f.Internal(u"_transient"), u"0");
}

// A well-formed setting has exactly three dot-separated fields: _4ver takes the first two joined
// by a dot and _build takes the third. Any other form, or a field too long for the 1024-character
// buffers, falls back to "13.04" and "46".
TEST(HostVariablesTest, VersionComesFromTheEnvironmentWhenWellFormed) {
  struct Row {
    const char* shows;
    std::optional<std::u16string> setting;
    std::u16string version, build;
  };
  const Row rows[] = {
      {"unset: the stand-in's own version", std::nullopt, u"13.04", u"46"},
      {"three fields", u"7.0.123", u"7.0", u"123"},
      {"fields pass as written, valid or not", u"100.1.-1", u"100.1", u"-1"},
      {"two fields are not a version", u"13.04", u"13.04", u"46"},
      {"four fields are not a version", u"1.2.3.4", u"13.04", u"46"},
      {"a saturating number is still a number", u"99999999999.1.1", u"99999999999.1", u"1"},
      {"letters are not a version", u"13.04.beta", u"13.04", u"46"},
      {"an empty field is not a version", u"13..46", u"13.04", u"46"},
      // The plugin reads _4ver and _build into 1024-character buffers.
      {"a field too long for the plugin's buffer", u"13.04." + std::u16string(2000, u'4'), u"13.04",
       u"46"},
  };
  for (const Row& row : rows) {
    Fixture f;
    f.platform.environment[u"VATIX_HOST_VERSION"] = row.setting;
    EXPECT_EQ(f.Internal(u"_4ver"), row.version) << row.shows;
    EXPECT_EQ(f.Internal(u"_build"), row.build) << row.shows;
  }
}

// Both the function name and its argument match in any case. An unknown option or an unknown
// function gives an empty value with status 0.
TEST(HostVariablesTest, OptionUtf8OutputFollowsTheContext) {
  Fixture f;
  std::u16string value;
  EXPECT_EQ(f.variables.VariableFunction(u"option", u"utf8output", value), 0);
  EXPECT_EQ(value, u"no");
  f.context.utf8Output = true;
  EXPECT_EQ(f.variables.VariableFunction(u"OPTION", u"UTF8Output", value), 0);
  EXPECT_EQ(value, u"yes");
  EXPECT_EQ(f.variables.VariableFunction(u"option", u"other", value), 0);
  EXPECT_EQ(value, u"");
  EXPECT_EQ(f.variables.VariableFunction(u"nosuch", u"x", value), 0);
  EXPECT_EQ(value, u"");
}

// Routes are stored under upper-case names yet found through "echo" and "_batch". A plugin OPTION
// also replaces the host's own option function.
TEST(HostVariablesTest, PluginNamesComeBeforeTheHostsOwn) {
  Fixture f;
  f.routes.functions[u"ECHO"] = EchoFunction;
  f.routes.functions[u"OPTION"] = EchoFunction;
  f.routes.variables[u"_BATCH"] = OwnBatch;

  std::u16string value;
  EXPECT_EQ(f.variables.VariableFunction(u"echo", u"a,b", value), 0);
  EXPECT_EQ(lastArguments, u"a,b") << "the function gets its arguments in its buffer";
  EXPECT_EQ(value, u"[a,b]");
  EXPECT_EQ(f.variables.VariableFunction(u"option", u"utf8output", value), 0);
  EXPECT_EQ(value, u"[utf8output]");
  EXPECT_EQ(f.Internal(u"_batch"), u"9");
}

TEST(HostVariablesTest, PluginFailuresAndOverrunsAreContained) {
  Fixture f;
  f.routes.functions[u"FAIL"] = FailingFunction;
  f.routes.variables[u"_LONG"] = OverlongVariable;
  std::u16string value;
  // A plugin function's failure status is passed back unchanged.
  EXPECT_EQ(f.variables.VariableFunction(u"fail", u"", value), -1);
  EXPECT_EQ(f.Internal(u"_long").size(), size_t(MAX_ARG_LEN - 1));
}

// MAX_ARG_LEN - 1 characters plus a terminator just fill the buffer and go through. One more
// character is refused with -1: the plugin is not called and the message is reported.
TEST(HostVariablesTest, FunctionArgumentsOverTheBufferAreAnError) {
  Fixture f;
  f.routes.functions[u"ECHO"] = EchoFunction;
  std::u16string value;
  const std::u16string longest(MAX_ARG_LEN - 1, u'a');
  EXPECT_EQ(f.variables.VariableFunction(u"echo", longest, value), 0);
  EXPECT_EQ(lastArguments, longest) << "the longest text goes whole";
  EXPECT_EQ(f.reported, u"");

  lastArguments.clear();
  EXPECT_EQ(f.variables.VariableFunction(u"echo", longest + u"0", value), -1);
  EXPECT_EQ(lastArguments, u"") << "nothing runs";
  EXPECT_EQ(f.reported, u"the argument text is longer than 8191 characters");
}

// Names set through Platform() in one case are read, replaced and removed in other cases; nullptr
// removes the variable.
TEST(HostVariablesTest, EnvironmentNamesIgnoreLetterCase) {
  Fixture f;
  ASSERT_TRUE(Platform().setEnv(u"NoLoadMsg", u"1"));
  EXPECT_EQ(f.variables.EnvironmentVariable(u"noloadmsg"), u"1");
  EXPECT_EQ(f.variables.EnvironmentVariable(u"NOLOADMSG"), u"1");
  // Setting or removing under another case touches the same variable.
  ASSERT_TRUE(Platform().setEnv(u"NOLOADMSG", u"2"));
  EXPECT_EQ(f.variables.EnvironmentVariable(u"NoLoadMsg"), u"2");
  ASSERT_TRUE(Platform().setEnv(u"noloadmsg", nullptr));
  EXPECT_EQ(f.variables.EnvironmentVariable(u"NoLoadMsg"), u"");
}

// A 5000-character value comes back whole, so environment lookups are not limited to the plugin's
// buffer size.
TEST(HostVariablesTest, LongEnvironmentValuesComeWhole) {
  Fixture f;
  const std::u16string big(5000, u'v');
  f.platform.environment[u"BIG"] = big;
  EXPECT_EQ(f.variables.EnvironmentVariable(u"BIG"), big);
}

}  // namespace
}  // namespace velmora::vatix
