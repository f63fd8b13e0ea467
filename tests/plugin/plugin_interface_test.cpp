/*
 * Checks the plugin's entry points against a fake host and a test platform. The tests cover the
 * information record, that each implemented name has an export, and when InitializePlugin prints
 * its load message. They also cover the host version it reads and the help and usage texts for
 * each name. Each parameterised case resets the shared fake host and fills its variables. It then
 * compares what reached the host's out and err streams, or the message boxes the test platform
 * recorded.
 */
#include "plugin/plugin_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "abi/limits.h"
#include "abi/plugin_exports.h"
#include "report/host_version.h"
#include "tests/support/fake_host.h"
#include "tests/support/fault_platform.h"

namespace velmora::vatix {
namespace {

using test::Host;

// Both calls must return the same record, and a field the caller wrote between them must survive
// the second call.
TEST(PluginInfo, SameRecordWithTheSameContentsOnEveryCall) {
  PluginInfo* first = GetPluginInfo();
  first->hostField1 = first;  // the host's own fields are left alone
  PluginInfo* second = GetPluginInfo();
  ASSERT_EQ(first, second);
  EXPECT_EQ(std::u16string(second->name), u"Vatix");
  EXPECT_EQ(std::u16string(second->description), u"Vatix cookie plugin");
  EXPECT_EQ(std::u16string(second->implements), u"vatix,@vatix,_lastvline,_lastvatix");
  EXPECT_EQ(second->major, 1);
  EXPECT_EQ(second->minor, 2);
  EXPECT_EQ(second->build, 4);
  EXPECT_EQ(second->hostField1, first);
  EXPECT_NE(second->author[0], 0);
  EXPECT_NE(second->email[0], 0);
  EXPECT_NE(second->webPage[0], 0);
}

TEST(PluginInfo, EveryImplementedNameHasItsExport) {
  // The export list macro turns each exported name into a UTF-16 literal, giving the set of names
  // the library exports.
  const std::set<std::u16string> exports = {
#define VATIX_EXPORT_NAME(name, type) u"" #name,
      VATIX_PLUGIN_EXPORTS(VATIX_EXPORT_NAME)
#undef VATIX_EXPORT_NAME
  };
  std::u16string_view names = GetPluginInfo()->implements;
  while (!names.empty()) {
    // For the last name, find gives npos and substr takes the rest. The min stops remove_prefix
    // from going past the end. For "vatix,@vatix" the first pass removes 6 characters; the second
    // removes min(6, 7) = 6.
    const std::u16string_view name = names.substr(0, names.find(u','));
    names.remove_prefix(std::min(names.size(), name.size() + 1));
    // A variable function is exported with "f_" for its "@".
    const std::u16string exported =
        name.starts_with(u'@') ? u"f_" + std::u16string(name.substr(1)) : std::u16string(name);
    EXPECT_TRUE(exports.contains(exported)) << testing::PrintToString(exported);
  }
}

// transient, pipe and noLoadMessage become the host variables %[_transient], %[_pipe] and
// %[noloadmsg].
struct LoadCase {
  const char* what;
  std::u16string transient, pipe, noLoadMessage;
  bool shown;
};

// Names the case in test listings.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

class LoadMessageTest : public testing::TestWithParam<LoadCase> {};

// The message shows only when _transient and _pipe are both exactly "0" and noloadmsg is empty. An
// empty _pipe counts as not zero.
TEST_P(LoadMessageTest, ShownOnlyForExactlyZeroZero) {
  const LoadCase& c = GetParam();
  test::ResetHost();
  Host().variables = {{u"%[_transient]", c.transient},
                      {u"%[_pipe]", c.pipe},
                      {u"%[noloadmsg]", c.noLoadMessage},
                      {u"%_4ver", u"13.04"},
                      {u"%_build", u"46"}};
  test::FaultPlatform platform;
  platform.failRandomWhenEmpty = true;
  EXPECT_EQ(InitializePlugin(), 0);
  EXPECT_EQ(Host().out, c.shown ? u"Vatix v1.2.4 loaded.\r\n" : u"") << c.what;
  // The version comes from %_4ver "13.04" and %_build "46". The minor "04" reads as 4.
  EXPECT_EQ(HostVersion.major, 13) << "the version is probed";
  EXPECT_EQ(HostVersion.minor, 4);
  EXPECT_EQ(HostVersion.build, 46);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadMessageTest,
                         testing::Values(LoadCase{"interactive, no pipe", u"0", u"0", u"", true},
                                         LoadCase{"noloadmsg set", u"0", u"0", u"0", false},
                                         LoadCase{"writing into a pipe", u"0", u"1", u"", false},
                                         LoadCase{"transient shell", u"1", u"0", u"", false},
                                         LoadCase{"half the answer", u"0", u"", u"", false}),
                         [](const testing::TestParamInfo<LoadCase>& info) {
                           // Cases are named by index, since the descriptions hold spaces that
                           // test names may not contain.
                           return "case" + std::to_string(info.index);
                         });

TEST(Lifecycle, ShutdownAlwaysSucceeds) { EXPECT_EQ(ShutdownPlugin(), 0); }

struct HelpCase {
  const char16_t* name;
  std::u16string text;  // empty: not the plugin's name
};

// Names the case in test listings.
void PrintTo(const HelpCase& c, std::ostream* os) {
  *os << testing::PrintToString(std::u16string(c.name));
}

class HelpTest : public testing::TestWithParam<HelpCase> {};

TEST_P(HelpTest, ShowsTheNamesTextInABox) {
  const HelpCase& c = GetParam();
  test::ResetHost();
  test::FaultPlatform platform;
  // Help returns 1 and shows one box only for the plugin's own names; any other name returns 0 and
  // shows nothing.
  EXPECT_EQ(Help(c.name), c.text.empty() ? 0 : 1);
  if (c.text.empty()) {
    EXPECT_TRUE(platform.messages.empty());
  } else {
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].first, u"Vatix Plugin Help");
    EXPECT_EQ(platform.messages[0].second, c.text);
  }
  // Help writes nothing to the host's streams, only to the message box.
  EXPECT_EQ(Host().out + Host().err, u"");
}

// The texts as users see them, written out in full so that a changed
// character in the plugin's own copies shows.
const std::u16string kCommandHelp =
    u"Display a random line from a text file.\n\n"
    u"VATIX /B /H /N:n /NB /Q /T:size /W:width filename\r\n\n"
    u"\t/B\tBiased (earlier lines are more likely)\n\t/H\tHide attributions\n"
    u"\t/N:\tNumber of previous vatixes to remember (10)  \n\t/NB\tno Byte Order Mark\n"
    u"\t/Q\treplace Quote marks and apostrophes\n\t/T:\twidth of Tab stops (4)\n"
    u"\t/W:\tdesired columns for Word-wrap\n\n"
    u"If no filename is specified, this command will look for an\n"
    u"environment variable named VATIX.\n";
// Unlike the command's text, the syntax line here is the function form, and the flags are given as
// numbers.
const std::u16string kFunctionHelp =
    u"Return a random line from a text file.\n\n%@VATIX[filename,n,flags]\r\n\n"
    u"\tfilename\tfile to read (required)\n"
    u"\tn\tnumber of previous vatixes to remember (10)  \n"
    u"\tflags\t1 = biased (earlier lines are more likely)\n\t\t128 = hide attributions\n";
const std::u16string kLastVLineHelp =
    u"Returns the last line number from VATIX or @VATIX.  \n\n"
    u"The line number is zero-based.  If neither VATIX nor\n"
    u"@VATIX has returned a line yet, returns -1.\n";
const std::u16string kLastVatixHelp =
    u"Repeats the last line displayed by the VATIX command.\n\n"
    u"The entire line is returned as is; no word-wrapping, tab\n"
    u"expansion, or other character substitution is performed.  If\n"
    u"VATIX has not yet displayed a line, returns an empty string.  \n";

// Names match without regard to letter case. A name that merely begins with the plugin's name, a
// part of it, or the empty name is not the plugin's.
INSTANTIATE_TEST_SUITE_P(
    Names, HelpTest,
    testing::Values(HelpCase{u"vatix", kCommandHelp}, HelpCase{u"VATIX", kCommandHelp},
                    HelpCase{u"@Vatix", kFunctionHelp}, HelpCase{u"_LASTVLINE", kLastVLineHelp},
                    HelpCase{u"_lastVatix", kLastVatixHelp},
                    HelpCase{u"vatixes", u""},  // only begins with the name
                    HelpCase{u"vati", u""}, HelpCase{u"", u""}, HelpCase{u"dir", u""}),
    [](const testing::TestParamInfo<HelpCase>& info) {
      return "case" + std::to_string(info.index);
    });

TEST(Help, NullNameIsNotOurs) { EXPECT_EQ(Help(nullptr), 0); }

TEST(Usage, CopiesTheCommandUsageForTheCommandOnly) {
  char16_t buffer[kUsageBufferLength];
  // The buffer is filled with '#' characters and a final null, so any write by Usage shows in the
  // comparison.
  std::u16string untouched(kUsageBufferLength - 1, u'#');
  for (const char16_t* name : {u"@vatix", u"_lastvline", u"_lastvatix", u"vatixx", u""}) {
    std::char_traits<char16_t>::copy(buffer, untouched.c_str(), kUsageBufferLength);
    EXPECT_EQ(Usage(name, buffer), 0);
    EXPECT_EQ(std::u16string(buffer), untouched) << "the buffer is left as it was";
  }
  // The usage is the command's help from its syntax line to the end, without the opening
  // description.
  const std::u16string usage = kCommandHelp.substr(kCommandHelp.find(u"VATIX /B"));
  for (const char16_t* name : {u"vatix", u"Vatix", u"VATIX"}) {
    // Only the command's name returns 1, in any letter case, and fills the buffer with the usage.
    EXPECT_EQ(Usage(name, buffer), 1);
    EXPECT_EQ(std::u16string(buffer), usage);
  }
}

}  // namespace
}  // namespace velmora::vatix
