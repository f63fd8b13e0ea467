/*
 * Checks ExpandReferences and ExpandInPlace against TableSource, which answers internal variables,
 * environment variables and variable functions from maps. TableSource also logs the arguments of
 * every function call. A case table covers percent escapes, name endings, brackets and nesting.
 * The other tests cover very deep nesting, how a failing function's status stops expansion, and
 * the buffer limits of the in-place form.
 */
#include "host/lines/expansion.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace velmora::vatix {
namespace {

// Answers from tables; records the arguments each function received.
class TableSource final : public VariableSource {
 public:
  // The _batchname value holds "%1", which must come out literally because inserted values are not
  // expanded again.
  std::map<std::u16string, std::u16string> internal{{u"_batch", u"1"},
                                                    {u"_batchname", u"/tmp/run%1.btm"},
                                                    {u"_batchline", u"7"},
                                                    {u"_transient", u"0"},
                                                    {u"_pipe", u"0"}};
  std::map<std::u16string, std::u16string> environment{
      {u"HOME", u"/home/ann"}, {u"PCT", u"%HOME%"}, {u"A_1", u"one"}};
  // Names whose function call returns the mapped status instead of setting a value.
  std::map<std::u16string, int> failing{{u"BAD", -2}};
  // Each argument text received, in call order. It is recorded before the failure check, so
  // failing calls are logged too.
  std::vector<std::u16string> functionArguments;

  // An unknown internal name gives an empty value with status 0.
  int InternalVariable(std::u16string_view name, std::u16string& value) override {
    const auto it = internal.find(std::u16string(name));
    value = it == internal.end() ? u"" : it->second;
    return 0;
  }
  int VariableFunction(std::u16string_view name, std::u16string_view arguments,
                       std::u16string& value) override {
    functionArguments.emplace_back(arguments);
    if (const auto it = failing.find(std::u16string(name)); it != failing.end()) return it->second;
    // LEN answers with the single character u'0' plus the argument length, so "abc" gives "3".
    // Every other name returns its arguments inside angle brackets, which shows exactly what the
    // function was passed.
    value = name == u"LEN" ? std::u16string(1, char16_t(u'0' + arguments.size()))
                           : u"<" + std::u16string(arguments) + u">";
    return 0;
  }
  std::u16string EnvironmentVariable(std::u16string_view name) override {
    const auto it = environment.find(std::u16string(name));
    return it == environment.end() ? u"" : it->second;
  }
};

struct ExpansionCase {
  const char* shows;
  std::u16string text;
  std::u16string expected;
};

// An internal name starts with an underscore and ends at the first character that cannot be in a
// name, without taking a closing percent. So "%_batch%%" gives "1" and then "%%" becomes "%". The
// environment map is case-sensitive, so %[noloadmsg] finds nothing and adds nothing.
const ExpansionCase kCases[] = {
    {"a doubled percent is one", u"100%%", u"100%"},
    {"a lone percent at the end stays", u"100%", u"100%"},
    {"a percent before a space stays", u"50% off", u"50% off"},
    {"environment variable with its closing percent", u"[%HOME%]", u"[/home/ann]"},
    {"closing percent may be left out", u"%HOME/x", u"/home/ann/x"},
    {"bracketed environment variable", u"%[HOME]x", u"/home/annx"},
    {"names take digits and underscores", u"%A_1%", u"one"},
    {"unknown environment variable is empty", u"<%NOPE%>", u"<>"},
    {"unknown internal variable is empty", u"<%_nope>", u"<>"},
    {"internal name ends at the space", u"%_batchname [%_batchline]  ", u"/tmp/run%1.btm [7]  "},
    {"an internal variable takes no closing percent", u"%_batch%%", u"1%"},
    {"bracketed internal variables side by side", u"%[_transient]%[_pipe]%[noloadmsg]", u"00"},
    {"values are not expanded again", u"%PCT%", u"%HOME%"},
    {"function arguments are expanded first", u"%@F[%_batchline,%HOME%]", u"<7,/home/ann>"},
    {"brackets nest inside function arguments", u"%@F[a[b]c]d", u"<a[b]c>d"},
    {"functions nest", u"%@F[%@LEN[abc]]", u"<3>"},
    {"a function without brackets stays as text", u"%@F and", u"%@F and"},
    {"an unclosed function stays as text", u"%@F[abc", u"%@F[abc"},
    {"an unclosed bracket name stays as text", u"%[HOME", u"%[HOME"},
    {"text without references is unchanged", u"plain text, no refs", u"plain text, no refs"},
};

TEST(ExpansionTest, ReplacesEachKindOfReference) {
  for (const ExpansionCase& c : kCases) {
    TableSource source;
    std::u16string out;
    EXPECT_EQ(ExpandReferences(c.text, source, out), 0) << c.shows;
    EXPECT_EQ(out, c.expected) << c.shows;
  }
}

// With 50000 nested %@LEN[...] around "x", the innermost call gives "1". Each outer level then
// gets that one character and also returns "1". That makes exactly one call per level, which the
// size of functionArguments confirms.
TEST(ExpansionTest, DeepNestingNeedsNoDeepStackAndUnclosedRunsStayText) {
  constexpr int kDepth = 50000;
  std::u16string opens, closes, bracketNames;
  for (int i = 0; i < kDepth; ++i) {
    opens += u"%@LEN[";
    closes += u"]";
    bracketNames += u"%[";
  }
  TableSource source;
  std::u16string out;
  EXPECT_EQ(ExpandReferences(opens + u"x" + closes, source, out), 0);
  EXPECT_EQ(out, u"1") << "each level gets the one character of the level inside";
  EXPECT_EQ(source.functionArguments.size(), size_t(kDepth));

  // Runs of openers with no closers, for functions or bracketed names, must come back unchanged
  // with status 0.
  for (const std::u16string& text : {opens + u"x", bracketNames + u"x"}) {
    out.clear();
    EXPECT_EQ(ExpandReferences(text, source, out), 0);
    EXPECT_EQ(out, text) << "an unclosed run stays as it was written";
  }
}

TEST(ExpansionTest, FailingFunctionStopsWithItsResult) {
  TableSource source;
  std::u16string out;
  // The failing function's -2 is returned as is, and expansion stops there, so F is never called.
  EXPECT_EQ(ExpandReferences(u"a %@BAD[x] b %@F[y]", source, out), -2);
  // Nothing after the failure is called.
  EXPECT_EQ(source.functionArguments, std::vector<std::u16string>{u"x"});
}

TEST(ExpansionTest, FailureInsideArgumentsFailsTheOuterFunction) {
  TableSource source;
  std::u16string out;
  // BAD fails while F's arguments are being expanded. F is therefore never called, and only BAD's
  // empty argument text is logged.
  EXPECT_EQ(ExpandReferences(u"%@F[%@BAD[]]", source, out), -2);
  EXPECT_EQ(source.functionArguments.size(), 1u);
}

TEST(ExpansionTest, InPlaceReplacesTheBufferText) {
  TableSource source;
  char16_t buffer[kExpansionCapacity] = u"%_batch";
  EXPECT_EQ(ExpandInPlace(buffer, source), 0);
  EXPECT_EQ(std::u16string(buffer), u"1");
}

TEST(ExpansionTest, InPlaceLeavesTheBufferOnFailure) {
  TableSource source;
  char16_t buffer[kExpansionCapacity] = u"x %@BAD[]";
  EXPECT_EQ(ExpandInPlace(buffer, source), -2);
  EXPECT_EQ(std::u16string(buffer), u"x %@BAD[]");
}

// BIG's value is three times the capacity. The result is cut to kExpansionCapacity - 1 characters
// plus a terminator, and the '#' fill just past the capacity must survive.
TEST(ExpansionTest, InPlaceNeverWritesBeyondItsCapacity) {
  TableSource source;
  source.environment[u"BIG"] = std::u16string(3 * kExpansionCapacity, u'x');
  std::vector<char16_t> buffer(kExpansionCapacity + 16, u'#');
  const std::u16string_view text = u"ab%BIG%";
  std::copy(text.begin(), text.end(), buffer.begin());
  buffer[text.size()] = 0;

  EXPECT_EQ(ExpandInPlace(buffer.data(), source), 0);
  EXPECT_EQ(std::u16string(buffer.data()).size(), kExpansionCapacity - 1);
  EXPECT_EQ(buffer[kExpansionCapacity - 1], 0);
  EXPECT_EQ(buffer[kExpansionCapacity], u'#') << "written past the buffer";
}

TEST(ExpansionTest, InPlaceOnShortBufferWritesOnlyTheResult) {
  // The plugin also passes 1024-character buffers: a short result must not
  // touch anything after its terminator.
  TableSource source;
  // The buffer has 16 elements. "%_batchline" becomes "7" and a terminator, and index 2 must still
  // hold the 'b' of the old text.
  std::vector<char16_t> buffer(16, u'#');
  const std::u16string_view text = u"%_batchline";
  std::copy(text.begin(), text.end(), buffer.begin());
  buffer[text.size()] = 0;
  EXPECT_EQ(ExpandInPlace(buffer.data(), source), 0);
  EXPECT_EQ(std::u16string(buffer.data()), u"7");
  EXPECT_EQ(buffer[2], u'b') << "the old text after the terminator is left alone";
}

}  // namespace
}  // namespace velmora::vatix
