// Files nobody would call sayings: binary data, a 10 MB line, 200,000 lines,
// broken UTF-8 and UTF-16, nulls, and names full of quotes, commas, percent
// signs and blanks. Each gives its defined line or message, never more than
// a line's buffer, and the store keeps such names as they are.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/engine/pick_fixture.h"
#include "tests/support/error_text.h"
#include "tests/support/stored_history.h"

namespace velmora::vatix {
namespace {

using test::StoredHistory;

// The bytes of a literal, nulls included.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

class HostileInput : public test::PickTest {
 protected:
  // The line the pick returns for an explicit number, checked to be a
  // line: terminated within the buffer and holding no terminator.
  std::u16string Line(const std::u16string& name, uint32_t number) {
    const test::Picked picked = PickNumber(name, number);
    EXPECT_EQ(picked.result, 0) << testing::PrintToString(test::Host().err);
    EXPECT_LT(picked.line.size(), size_t(MAX_ARG_LEN));
    EXPECT_EQ(picked.line.find_first_of(std::u16string(u"\r\n", 2)), std::u16string::npos);
    return picked.line;
  }
};

TEST_F(HostileInput, BinaryDataGivesLinesOfItsCharacters) {
  std::mt19937 random(7);
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += char(random());
  const std::u16string name = folder_.Write("binary.bin", bytes);
  for (uint32_t number : {0u, 1u, 100u}) {
    SCOPED_TRACE(number);
    const std::u16string line = Line(name, number);
    EXPECT_EQ(line.find(u'\0'), std::u16string::npos);
  }
  const test::Picked random_pick = Pick(name);
  EXPECT_EQ(random_pick.result, 0);
  EXPECT_EQ(test::Host().err, u"");
}

TEST_F(HostileInput, TenMegabyteLineWithoutTerminatorIsCut) {
  std::string text(10 * 1024 * 1024, 'w');
  text[0] = 'A';
  const std::u16string name = folder_.Write("long.txt", text);
  std::u16string expected(MAX_ARG_LEN - 1, u'w');
  expected[0] = u'A';
  EXPECT_EQ(Line(name, 0), expected);
  const test::Picked picked = Pick(name);
  EXPECT_EQ(picked.result, 0);
  EXPECT_EQ(picked.line, expected);
  EXPECT_EQ(LastLineNumber, 0);
}

TEST_F(HostileInput, OnlyTheFirst131072Of200000LinesCanBePicked) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += std::to_string(i) + "\n";
  const std::u16string name = folder_.Write("many.txt", text);
  EXPECT_EQ(Line(name, 0), u"0");
  EXPECT_EQ(Line(name, 131071), u"131071");
  // A number past the index asks for a random line, which is recorded.
  platform_.randomValues = {0xFFFFFFFF};
  const test::Picked picked = PickNumber(name, 131072);
  EXPECT_EQ(picked.result, 0);
  EXPECT_EQ(picked.line, u"131071");
  EXPECT_EQ(LastLineNumber, 131071);
}

TEST_F(HostileInput, BrokenTextDecodesAsDefined) {
  struct Row {
    const char* what;
    std::string bytes;
    std::vector<std::u16string> lines;
  };
  const std::string mark = "\xEF\xBB\xBF";
  const Row rows[] = {
      {"a lone continuation byte", mark + "a\x80z\n", {u"a?z"}},
      {"a two-byte lead swallows an ASCII character", mark + "a\xC3Zz\n", {u"a?z"}},
      {"a three-byte lead swallows a line break", mark + "a\xE2\n\nz\n", {u"a?z"}},
      {"a three-byte lead with one good continuation", mark + "a\xE2\x80z\n", {u"a?"}},
      {"a four-byte sequence is a surrogate pair", mark + "\xF0\x9F\x98\x80\n", {u"\U0001F600"}},
      {"a four-byte overlong form", mark + "\xF0\x80\x80\x80\n", {u"????"}},
      {"bytes F8 to FF", mark + "\xF8\xFB\xFF\n", {u"???"}},
      {"an overlong null ends the line", mark + "a\xC0\x80z\n", {u"a", u"z"}},
      {"an encoded surrogate stays", mark + "a\xED\xA0\x80\n", {u"a\xD800"}},
      {"a sequence cut off by the end of the file", mark + "ab\xE2\x80", {u"ab"}},
      {"a lone low surrogate in UTF-16 stays",
       Bytes("\xFF\xFE"
             "A\0\x00\xDC\n\0"),
       {u"A\xDC00"}},
      // The mark makes UTF-16 of a file of odd length, short or long, and
      // its lone last byte is lost.
      {"a short odd-length UTF-16 file",
       Bytes("\xFF\xFE"
             "A\0\n\0B"),
       {u"A"}},
      {"a long odd-length UTF-16 file",
       Bytes("\xFF\xFE"
             "A\0\n\0") +
           test::Utf16Le(std::u16string(8192, u'\n')) + Bytes("B\0C"),
       {u"A", u"B"}},
      {"nulls end lines in single-byte text",
       Bytes("one\0two\0\0three\n"),
       {u"one", u"two", u"three"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::u16string name = folder_.Write("broken.txt", row.bytes);
    for (uint32_t i = 0; i < row.lines.size(); ++i) EXPECT_EQ(Line(name, i), row.lines[i]);
    // No line past the last: the number is ignored and a line is drawn.
    platform_.randomValues = {0};
    EXPECT_EQ(PickNumber(name, uint32_t(row.lines.size())).line, row.lines[0]);
  }
}

TEST_F(HostileInput, NamesWithQuotesCommasPercentSignsAndBlanks) {
  std::vector<std::string> names = {"it's, 100% sure.txt", "%s %d %n %%.txt",
                                    " lead and trail .txt", "semi;colon=equals[1].txt"};
#ifndef _WIN32
  names.push_back("say \"hi\", \"bye\".txt");
#endif
  std::vector<std::u16string> recorded;
  for (const std::string& file : names) {
    SCOPED_TRACE(file);
    test::ResetHost();
    test::Host().variables = {{u"%_batch", u"0"}};
    const std::u16string name = folder_.Write(file, "first\nsecond\n");
    const test::Picked picked = Pick(name);
    EXPECT_EQ(picked.result, 0);
    EXPECT_EQ(test::Host().err, u"");
    ASSERT_GE(LastLineNumber, 0);
    EXPECT_EQ(StoredHistory(name), std::vector<uint32_t>{uint32_t(LastLineNumber)});
    recorded.push_back(name);

    // The name is text in the message, never a format.
    test::ResetHost();
    test::Host().variables = {{u"%_batch", u"0"}};
    const std::u16string missing = name + u".gone";
    EXPECT_EQ(Pick(missing).result, 2);
    EXPECT_TRUE(test::Host().err.starts_with(test::Error(u"Error opening \"" + missing + u"\":")))
        << testing::PrintToString(test::Host().err);
  }
  // Every file keeps its own history under its own name.
  for (const std::u16string& name : recorded) EXPECT_EQ(StoredHistory(name).size(), 1u);
}

}  // namespace
}  // namespace velmora::vatix
