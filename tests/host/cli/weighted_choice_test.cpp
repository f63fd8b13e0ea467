/*
 * Tests how files are recognised and how WeightedChoice picks among them. LinesMakeCollection and
 * CollectionLines judge whether lines holding only % split a file into sayings. IsFortuneIndex
 * checks a header, and ReadHead reads a file's first kRecognitionBytes. WeightedChoice::Build
 * takes words, either percentage shares or file and folder names, and is later asked to Choose
 * members. The tests compare draws made with a seeded random source against the expected shares
 * using a chi-square bound. Further tests cover the refused shares, the Listing text, folder files
 * that are left out, and LengthFilter.
 */
#include "host/cli/weighted_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>

#include "host/cli/collection_recognition.h"
#include "platform/handles.h"
#include "platform/platform.h"
#include "tests/support/fake_host.h"
#include "tests/support/fault_platform.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

using test::FaultPlatform;
using test::TempFolder;

// A % line counts only when it is alone on its line, with blanks, tabs and CR around it allowed,
// and when such lines structure the file: a single % inside a sayings file, or two % lines after
// many text lines, are not enough.
TEST(CollectionRecognitionTest, PercentLinesMakeACollectionOnlyWhenTheyStructureTheFile) {
  const struct {
    const char* what;
    std::string_view bytes;
    bool collection;
  } rows[] = {
      {"sayings between % lines", "One\nline\n%\nTwo\n%\nThree\n", true},
      {"% at the start and the end", "%\nOne\n%\nTwo\n%\n", true},
      {"CR LF and blanks around %", "One\r\n %\t\r\nTwo\r\n%\r\nThree\r\n", true},
      {"a lone % saying in a sayings file", "One\nTwo\n%\nThree\n", false},
      {"two % among many lines",
       "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no\np\nq\nr\ns\nt\nu\n"
       "v\nw\nx\ny\nz\nA\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nM\n%\n%\n",
       false},
      {"%% is no separator", "One\n%%\nTwo\n%%\nThree\n", false},
      {"text beside %", "One\n% a\nTwo\nb %\nThree\n", false},
      {"no % at all", "One\nTwo\n", false},
  };
  for (const auto& row : rows) {
    // The second argument says the bytes are complete; with false, a last line that has no line
    // end is not judged, as the four checks after the loop show.
    EXPECT_EQ(LinesMakeCollection(row.bytes, true), row.collection) << row.what;
    // Read through a block, a line may be cut anywhere: byte by byte is
    // judged alike.
    CollectionLines lines;
    // Feeding one byte at a time cuts every line, and the verdict must still match the one for the
    // whole buffer.
    for (const char c : row.bytes) lines.Feed(std::string_view(&c, 1));
    EXPECT_EQ(lines.MakeCollection(true), row.collection) << row.what << ", byte by byte";
  }
  // A line cut by the end of the judged bytes is not judged.
  EXPECT_FALSE(LinesMakeCollection("a\n%\nb\n%", false));
  EXPECT_TRUE(LinesMakeCollection("a\n%\nb\n%", true));
  EXPECT_FALSE(LinesMakeCollection("a\n%\nb\n%\t", false));
  EXPECT_TRUE(LinesMakeCollection("a\n%\nb\n %\r", true));
}

TEST(CollectionRecognitionTest, FortunesIndexIsKnownByItsHeader) {
  // The test builds a 24-byte header with byte 3 set to 2 and byte 20 set to '%'. Changing either
  // byte makes it refused, and a short text is refused as well.
  std::string header(24, '\0');
  header[3] = 2;
  header[20] = '%';
  EXPECT_TRUE(IsFortuneIndex(header));
  header[20] = '#';
  EXPECT_FALSE(IsFortuneIndex(header)) << "another delimiter";
  header[20] = '%';
  header[3] = 9;
  EXPECT_FALSE(IsFortuneIndex(header)) << "an unknown version";
  EXPECT_FALSE(IsFortuneIndex("Index.\n")) << "a text that happens to be named .dat";
}

// head.whole is true only when the file had fewer than kRecognitionBytes bytes. The size hint is
// not trusted: a hint of 0 or of 3 still reads the whole short file, and no hint reads up to the
// limit.
TEST(CollectionRecognitionTest, TheHeadIsTheFirstBytesAndWhetherTheyAreAll) {
  TempFolder folder;
  const std::string cut = "a\n%\nb\n%";  // whole, a collection; cut, none
  const struct {
    const char* what;
    std::string bytes;
    std::optional<uint64_t> size;
    size_t read;
    bool whole;
  } rows[] = {
      {"a small file", cut, cut.size(), cut.size(), true},
      {"a small file of no known size", cut, std::nullopt, cut.size(), true},
      {"a byte short of the head", std::string(kRecognitionBytes - 1, 'x'), kRecognitionBytes - 1,
       kRecognitionBytes - 1, true},
      {"the head exactly", std::string(kRecognitionBytes, 'x'), kRecognitionBytes,
       kRecognitionBytes, false},
      {"a larger file", std::string(70000, 'x'), 70000, kRecognitionBytes, false},
      {"a larger file of no known size", std::string(70000, 'x'), std::nullopt, kRecognitionBytes,
       false},
      {"a file grown since its size was known", cut, 3, cut.size(), true},
      {"a file that says it is empty, as those of /proc", cut, 0, cut.size(), true},
  };
  for (const auto& row : rows) {
    uint32_t error = 0;
    // folder.Write returns the file's path, and UniqueFile takes ownership of the opened handle
    // for this iteration.
    const UniqueFile file(Platform().openRead(folder.Write("head", row.bytes).c_str(), &error));
    ASSERT_TRUE(file) << row.what;
    FileHead head;
    ASSERT_TRUE(ReadHead(file.get(), row.size, head, error)) << row.what;
    EXPECT_EQ(head.bytes, row.bytes.substr(0, row.read)) << row.what;
    EXPECT_EQ(head.whole, row.whole) << row.what;
  }
}

// A percentage is one or more digits, optionally a dot followed by digits, and then exactly one %.
// A sign, a leading or trailing dot, a missing % or a doubled % are all refused.
TEST(IsPercentageTest, OnlyDigitsWithAFractionAndAPercentSign) {
  for (const std::u16string_view word : {u"0%", u"100%", u"50.5%", u"999999999999%"}) {
    EXPECT_TRUE(IsPercentage(word)) << std::string(word.begin(), word.end());
  }
  for (const std::u16string_view word : {u"%", u"-5%", u".5%", u"5.%", u"5", u"a%", u"5%%"}) {
    EXPECT_FALSE(IsPercentage(word)) << std::string(word.begin(), word.end());
  }
}

// Draws many picks with a seeded random source and checks the shares.
struct Shares {
  std::map<std::u16string, int> counts;
  int draws = 0;
};

// Supplies twice as many random values as draws, allowing for a Choose that takes two. The loop
// stops at the first failed choice, so the counts fall short and ExpectShares fails.
Shares Draw(WeightedChoice& choice, int draws) {
  FaultPlatform platform;
  std::mt19937 seeded(20261213);
  for (int i = 0; i < 2 * draws; ++i) platform.randomValues.push_back(uint32_t(seeded()));
  platform.failRandomWhenEmpty = true;
  Shares shares;
  shares.draws = draws;
  std::u16string error;
  for (int i = 0; i < draws; ++i) {
    const ChoiceMember* member = choice.Choose(error);
    if (!member) break;
    ++shares.counts[member->shown];
  }
  return shares;
}

// Chi-square over the expected shares; the seed is fixed, and the bound is
// exceeded by chance once in a thousand seeds for up to three files.
void ExpectShares(const Shares& shares, const std::map<std::u16string, double>& expected) {
  double chiSquare = 0;
  for (const auto& [name, share] : expected) {
    const double want = share * shares.draws;
    const double got = shares.counts.contains(name) ? shares.counts.at(name) : 0;
    // A share of zero must never be drawn; it is kept out of the chi-square sum, where it would
    // divide by zero.
    if (want == 0) {
      EXPECT_EQ(got, 0) << std::string(name.begin(), name.end());
      continue;
    }
    chiSquare += (got - want) * (got - want) / want;
  }
  EXPECT_LT(chiSquare, 16.3);
}

// Files with 1, 3 and 6 sayings give shares of 0.1, 0.3 and 0.6. "50%" gives only the next file
// half the draws, and the rest is split by sayings between three and six, 3/9 and 6/9 of the other
// half. The thirds add up to exactly 100.
TEST(WeightedChoiceTest, SharesFollowSayingsPercentagesAndEqualOdds) {
  // The engine reads the files and reports through the host's operations.
  test::ResetHost();
  TempFolder folder;
  const std::u16string one = folder.Write("one", "a\n");
  const std::u16string three = folder.Write("three", "a\nb\nc\n");
  const std::u16string six = folder.Write("six", "a\nb\nc\nd\ne\nf\n");
  const struct {
    const char* what;
    std::vector<std::u16string> words;
    ChoiceOptions options;
    std::map<std::u16string, double> expected;
  } rows[] = {
      {"by their sayings", {one, three, six}, {}, {{one, 0.1}, {three, 0.3}, {six, 0.6}}},
      {"a share, the rest by sayings",
       {u"50%", one, three, six},
       {},
       {{one, 0.5}, {three, 0.5 * 3 / 9}, {six, 0.5 * 6 / 9}}},
      {"equal odds",
       {one, three, six},
       ChoiceOptions{.equal = true, .listFiles = false, .length = {}, .convert = nullptr},
       {{one, 1. / 3}, {three, 1. / 3}, {six, 1. / 3}}},
      {"0% is never chosen", {u"0%", six, one}, {}, {{six, 0}, {one, 1}}},
      {"a fraction", {u"50.5%", one, six}, {}, {{one, 0.505}, {six, 0.495}}},
      {"thirds that round below 100",
       {u"33.4%", one, u"33.3%", three, u"33.3%", six},
       {},
       {{one, 0.334}, {three, 0.333}, {six, 0.333}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    WeightedChoice choice;
    std::u16string error;
    // Build returns 0 when it accepts the words and 1 when it refuses them, as the next test
    // shows.
    ASSERT_EQ(choice.Build(row.words, row.options, error), 0)
        << std::string(error.begin(), error.end());
    ExpectShares(Draw(choice, 6000), row.expected);
  }
}

// 60 plus 50.5 gives 110.5, and the huge share is printed as 1e+12. A share with no file after it,
// two shares in a row, or shares that leave a remainder with no unshared name to take it are all
// refused.
TEST(WeightedChoiceTest, SharesOverAHundredOrWithoutAFileAreRefused) {
  TempFolder folder;
  const std::u16string one = folder.Write("one", "a\n");
  const struct {
    std::vector<std::u16string> words;
    std::u16string error;
  } rows[] = {
      {{u"60%", one, u"50.5%", one}, u"the shares add up to 110.5%, more than 100%"},
      {{u"999999999999%", one}, u"the shares add up to 1e+12%, more than 100%"},
      {{one, u"30%"}, u"the share 30% names no file after it"},
      {{u"30%", u"20%", one}, u"two shares in a row: \"20%\" follows another"},
      // Every name has a share: what they leave has no file to go to.
      {{u"50%", one}, u"the shares add up to 50%, and no name without a share takes the rest"},
      {{u"0%", one}, u"the shares add up to 0%, and no name without a share takes the rest"},
      {{u"33.3%", one, u"33.3%", one},
       u"the shares add up to 66.6%, and no name without a share takes the rest"},
  };
  for (const auto& row : rows) {
    WeightedChoice choice;
    std::u16string error;
    EXPECT_EQ(choice.Build(row.words, {}, error), 1);
    EXPECT_EQ(error, row.error);
  }
}

TEST(WeightedChoiceTest, FilesListsTheOddsWithAFoldersFilesIndented) {
  TempFolder folder;
  const std::u16string one = folder.Write("one", "a\n");
  std::filesystem::create_directory(folder.Path("dir"));
  folder.Write("dir/three", "a\nb\nc\n");
  folder.Write("dir/one", "a\n");
  WeightedChoice choice;
  std::u16string error;
  ASSERT_EQ(choice.Build({u"30%", one, folder.Name("dir")}, {}, error), 0);
  // Each share is printed with two decimals, and the folder's members are indented four spaces
  // under it. The folder's 70% is split by sayings: "one" gets 1/4 of 70, which is 17.50, and
  // "three" gets 3/4, which is 52.50.
  EXPECT_EQ(choice.Listing(), u"30.00% " + one + u"\n70.00% " + folder.Name("dir") +
                                  u"\n    17.50% one\n    52.50% three\n");
}

TEST(WeightedChoiceTest, FolderFilesThePluginCannotBeHandedAreLeftOut) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names hold no double quote and end in no blank";
#endif
  TempFolder folder;
  std::filesystem::create_directory(folder.Path("dir"));
  folder.Write("dir/quote\"d", "a\n");
  folder.Write("dir/blank ", "a\n");
  folder.Write("dir/plain", "a\n");
  WeightedChoice choice;
  std::u16string error;
  // Of the three files in the folder, only "plain" becomes a member; the names with a double quote
  // or a trailing blank are left out.
  ASSERT_EQ(choice.Build({folder.Name("dir")}, {}, error), 0);
  ASSERT_EQ(choice.names().size(), 1u);
  ASSERT_EQ(choice.names()[0].members.size(), 1u);
  EXPECT_EQ(choice.names()[0].members[0].shown, u"plain");
}

// The sayings count 5, 5, 6 and 4 characters. kShort keeps lengths up to the limit (short 5 gives
// 0, 1 and 3; short 4 gives 3). kLong keeps only lengths above it (long 5 gives 2; long 6 gives
// none).
TEST(WeightedChoiceTest, LengthFilterCountsQualifyingSayingsAtTheEdge) {
  TempFolder folder;
  // Exactly 5 characters, the marks of a break and an attribution counted
  // one each.
  const std::u16string file = folder.Write("f",
                                           "abcde\na\xC2\xB6"
                                           "b\xC2\xA7"
                                           "c\n123456\nabcd\n");
  const struct {
    LengthFilter filter;
    std::vector<uint32_t> eligible;
  } rows[] = {
      {{LengthFilter::kShort, 5}, {0, 1, 3}},
      {{LengthFilter::kLong, 5}, {2}},
      {{LengthFilter::kShort, 4}, {3}},
      {{LengthFilter::kLong, 6}, {}},
  };
  for (const auto& row : rows) {
    WeightedChoice choice;
    std::u16string error;
    ASSERT_EQ(choice.Build(
                  {file},
                  ChoiceOptions{
                      .equal = false, .listFiles = false, .length = row.filter, .convert = nullptr},
                  error),
              0);
    EXPECT_EQ(choice.names()[0].members[0].eligible, row.eligible) << row.filter.limit;
  }
  // A character beyond the first 65,536 is one, though two code units.
  EXPECT_TRUE((LengthFilter{LengthFilter::kShort, 3}.Passes(u"ab\U0001F600")));
  EXPECT_FALSE((LengthFilter{LengthFilter::kShort, 3}.Passes(u"abcd")));
}

}  // namespace
}  // namespace velmora::vatix
