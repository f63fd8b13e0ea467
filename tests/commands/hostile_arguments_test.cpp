// Argument texts at and past the tokenizer's limits, through the command and
// the function: 8191 characters are taken whole, 8192 overflow, and tokens
// past the 1024th are dropped without a word.
#include <gtest/gtest.h>

#include <string>

#include "commands/features.h"
#include "tests/commands/feature_test.h"
#include "tests/support/line_buffer.h"

namespace velmora::vatix::test {
namespace {

class HostileArguments : public FeatureTest {
 protected:
  // The function on a host buffer of exactly MAX_ARG_LEN characters, which
  // ASan guards at both ends.
  int Function(const std::u16string& arguments) {
    buffer_ = LineBuffer(arguments);
    return VatixFunction(buffer_.data());
  }
  std::u16string Buffer() const { return buffer_.Text(); }

 private:
  LineBuffer buffer_{u""};
};

TEST_F(HostileArguments, CommandTakesAFileNameOf8191Characters) {
  const std::u16string name(MAX_ARG_LEN - 1, u'N');
  EXPECT_EQ(VatixCommand(name.c_str()), 2);
  EXPECT_TRUE(Host().err.starts_with(Error(u"Error opening \"" + name + u"\":\r\n")))
      << "the name reached the pick whole";
  EXPECT_EQ(Host().out, u"");
}

TEST_F(HostileArguments, CommandText8192CharactersLongOverflows) {
  const std::u16string text(MAX_ARG_LEN, u'N');
  EXPECT_EQ(VatixCommand(text.c_str()), 1);
  EXPECT_TRUE(Host().err.starts_with(Error(u"Buffer overflow: b = 8191, MAX_ARG_LEN = 8192 \r\n")))
      << testing::PrintToString(Host().err.substr(0, 80));
  EXPECT_EQ(Host().err.find(u"Error opening"), std::u16string::npos);
  EXPECT_EQ(Host().out, u"");
  EXPECT_EQ(LastLineText[0], u'\0');
}

TEST_F(HostileArguments, FunctionTakesAFileNameThatFillsItsBuffer) {
  const std::u16string name(MAX_ARG_LEN - 1, u'N');
  EXPECT_EQ(Function(name), -2);
  EXPECT_TRUE(Host().err.starts_with(Error(u"Error opening \"" + name + u"\":\r\n")));
  EXPECT_EQ(Host().out, u"");
}

TEST_F(HostileArguments, CommandDropsTokensPastThe1024th) {
  Write("sayings.txt", "only line\n");
  std::u16string text;
  for (int i = 0; i < 1024; ++i) text += u"/Q ";
  text += Arg("sayings.txt");
  EXPECT_EQ(VatixCommand(text.c_str()), 1);
  EXPECT_EQ(Host().err, Error(u"Missing filename\r\n")) << "the 1025th token was the file";
  EXPECT_EQ(Host().out, u"");
}

TEST_F(HostileArguments, FunctionIgnoresTokensPastThe1024th) {
  Write("sayings.txt", "only line\n");
  std::u16string text = Arg("sayings.txt");
  // Six arguments, then more tokens than the table holds: words, and a run
  // of empty ones.
  text += u",0,0,0,0,1252";
  for (int i = 6; i < 1100; ++i) text += u",x";
  text += std::u16string(1100, u',');
  EXPECT_EQ(Function(text), 0) << testing::PrintToString(Host().err);
  EXPECT_EQ(Buffer(), u"only line");
  EXPECT_EQ(Host().err, u"");
}

}  // namespace
}  // namespace velmora::vatix::test
