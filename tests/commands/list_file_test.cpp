/*
 * Tests three helpers of list-file handling. IsUsableFile accepts only an existing ordinary file.
 * StripQuotes deletes every double quote in place and returns how many it removed. ResolveListFile
 * turns an "@name" buffer into a name read from that list file. Buffers are padded to
 * kTrueNameLength characters, like the command's file-name buffer, so a helper can write a name
 * longer than the one it was given.
 */
#include "commands/list_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/commands/feature_test.h"
#include "tests/support/line_buffer.h"

namespace velmora::vatix::test {
namespace {

using ListFileTest = FeatureTest;

TEST_F(ListFileTest, IsUsableFileWantsAnOrdinaryFile) {
  Write("sayings.txt", "One line.\n");
  Write("empty.txt", "");
  std::filesystem::create_directory(ToUtf8(Name("folder")));
  struct Case {
    std::optional<std::u16string> path;
    int expected;
    const char* shows;
  };
  // An empty file passes because it exists as an ordinary file; a folder or a device fails even
  // though it exists.
  const Case cases[] = {
      {std::nullopt, 0, "a null path"},
      {u"", 0, "an empty path"},
      {Name("sayings.txt"), 1, "a file with text"},
      {Name("empty.txt"), 1, "an empty file still has its time stamps"},
      {Name("missing.txt"), 0, "no such file"},
      {Name("folder"), 0, "a folder"},
#ifndef _WIN32
      {u"/dev/null", 0, "a device"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    EXPECT_EQ(IsUsableFile(c.path ? c.path->c_str() : nullptr), c.expected);
  }
}

TEST_F(ListFileTest, StripQuotesRemovesEveryDoubleQuote) {
  struct Case {
    std::u16string text;
    int removed;
    std::u16string expected;
    const char* shows;
  };
  // Quotes go wherever they stand, paired or not, and the count returned is of quotes removed.
  // Every other character, blanks and single quotes included, stays in order.
  const Case cases[] = {
      {u"", 0, u"", "an empty string"},
      {u"plain name.txt", 0, u"plain name.txt", "no quotes"},
      {u"\"my file.txt\"", 2, u"my file.txt", "a quoted name"},
      {u"a\"b\"c\"", 3, u"abc", "unbalanced quotes"},
      {u"\"\"", 2, u"", "quotes alone"},
      {u" 'x' ", 0, u" 'x' ", "single quotes and blanks stay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    LineBuffer buffer(c.text);
    EXPECT_EQ(StripQuotes(buffer.data()), c.removed);
    EXPECT_EQ(buffer.Text(), c.expected);
  }
  // A null buffer gives -1 rather than a count.
  EXPECT_EQ(StripQuotes(nullptr), -1);
}

TEST_F(ListFileTest, StripQuotesKeepsAtMost8191Characters) {
  // A name longer than a line, as the file-name buffer can hold.
  std::u16string buffer = u"\"" + std::u16string(9000, u'n');
  buffer.resize(kTrueNameLength, u'\0');
  // One quote is removed, and the 9000 letters after it are cut to 8191 characters, one below
  // MAX_ARG_LEN.
  EXPECT_EQ(StripQuotes(buffer.data()), 1);
  EXPECT_EQ(std::u16string(buffer.c_str()), std::u16string(8191, u'n'));
}

TEST_F(ListFileTest, ResolveListFileLeavesOtherNamesAlone) {
  Write("list.txt", "\"" + ToUtf8(Name("chosen file.txt")) + "\"\n");
  struct Case {
    std::u16string name;
    int result;
    std::u16string expected;
    const char* shows;
  };
  // A name without a leading @, @ alone, and @ with a missing file all come back unchanged with
  // result 0, so the later open reports that name. Only a readable list replaces the buffer, here
  // with the listed name freed of its quotes.
  const Case cases[] = {
      {Name("list.txt"), 0, Name("list.txt"), "no @"},
      {u"@", 0, u"@", "@ alone"},
      {u"@" + Name("missing.txt"), 0, u"@" + Name("missing.txt"), "@ and a missing file"},
      {u"@" + Name("list.txt"), 0, Name("chosen file.txt"), "a list file, quotes removed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    std::u16string buffer = c.name;
    buffer.resize(kTrueNameLength, u'\0');
    EXPECT_EQ(ResolveListFile(buffer.data(), 0), c.result);
    EXPECT_EQ(std::u16string(buffer.c_str()), c.expected);
  }
  EXPECT_EQ(Host().err, u"");
}

TEST_F(ListFileTest, WhiteSpaceAtTheEndOfAListedNameIsNoPartOfIt) {
  // One name on both builds, whatever the system makes of such blanks.
  const std::string one = ToUtf8(Name("one.txt"));
  struct Case {
    std::string line;
    std::string expected;
    const char* shows;
  };
  // Trailing blanks, tabs and no-break spaces are cut, also inside the quotes. Leading blanks and
  // a final dot stay.
  const Case cases[] = {
      {one + "   ", one, "blanks"},
      {one + " \t ", one, "a tab among them"},
      {one + "\xC2\xA0", one, "a no-break space"},
      {"\"" + one + "\"  ", one, "blanks after the quotes"},
      {"\"" + one + "  \"", one, "blanks inside the quotes, as on the command line"},
      {"  " + one, "  " + one, "blanks at the start stay"},
      {one + ".", one + ".", "a dot stays: it is part of the name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    // The list is rewritten and the buffer rebuilt for every case, because resolving overwrites
    // the @ name.
    Write("list.txt", c.line + "\n");
    std::u16string buffer = u"@" + Name("list.txt");
    buffer.resize(kTrueNameLength, u'\0');
    EXPECT_EQ(ResolveListFile(buffer.data(), 0), 0);
    EXPECT_EQ(ToUtf8(buffer.c_str()), c.expected);
  }
}

TEST_F(ListFileTest, ResolveListFileFailsWhenTheListCannotBeRead) {
  Write("list.txt", "a.txt\n");
  std::u16string buffer = u"@" + Name("list.txt");
  buffer.resize(kTrueNameLength, u'\0');
  // With the read made to fail, the list yields no name: result 2 and an error report, where a
  // missing list gave 0 and silence.
  System().Fail(Op::kReadBlock, 1);
  EXPECT_EQ(ResolveListFile(buffer.data(), 0), 2);
  EXPECT_TRUE(Host().err.starts_with(Error(u"Error reading"))) << ToUtf8(Host().err);
}

}  // namespace
}  // namespace velmora::vatix::test
