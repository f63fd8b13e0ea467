/*
 * Tests the choice of one file from a folder with odds in proportion to size. TotalPoints and
 * FileAtPoint give each file as many points as it has bytes, and an empty file gets a point only
 * when every file is empty. ChooseFromFolder draws through the platform, and the tests use
 * FaultPlatform to supply fixed random values or make chosen operations fail. The failure tests
 * check that each message names the folder.
 */
#include "host/cli/folder_choice.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/fault_platform.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

using test::FaultPlatform;
using test::TempFolder;

// With sizes 2, 0 and 3 there are 5 points: points 0 and 1 belong to file 0, points 2 to 4 belong
// to file 2, and the empty file owns none.
TEST(FileAtPointTest, EachFileOwnsAsManyPointsAsItHasBytes) {
  const std::vector<CollectionFile> files = {
      {u"a", 2, u"/a"}, {u"empty", 0, u"/empty"}, {u"b", 3, u"/b"}};
  EXPECT_EQ(TotalPoints(files), 5u);
  const size_t owner[] = {0, 0, 2, 2, 2};
  for (uint64_t point = 0; point < 5; ++point) {
    EXPECT_EQ(FileAtPoint(files, point), owner[point]) << point;
  }
}

TEST(FileAtPointTest, EmptyFilesAloneOwnOnePointEach) {
  const std::vector<CollectionFile> files = {{u"a", 0, u"/a"}, {u"b", 0, u"/b"}, {u"c", 0, u"/c"}};
  EXPECT_EQ(TotalPoints(files), 3u);
  for (uint64_t point = 0; point < 3; ++point) EXPECT_EQ(FileAtPoint(files, point), point);
}

// Sizes of 1000, 3000 and 6000 bytes out of 10000 give the expected shares 0.1, 0.3 and 0.6.
TEST(ChooseFromFolderTest, LargerFilesAreChosenInProportionToTheirSize) {
  TempFolder folder;
  const std::u16string names[] = {folder.Write("small", std::string(1000, 'a')),
                                  folder.Write("middle", std::string(3000, 'b')),
                                  folder.Write("large", std::string(6000, 'c'))};
  const double expected[] = {0.1, 0.3, 0.6};
  FaultPlatform platform;
  std::mt19937 seeded(20261213);
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) platform.randomValues.push_back(uint32_t(seeded()));
  // Any draw after the supplied values are used up fails, so every choice in this test rests only
  // on the seeded values.
  platform.failRandomWhenEmpty = true;
  int counts[3] = {};
  std::u16string file, error;
  for (int i = 0; i < kDraws; ++i) {
    ASSERT_TRUE(ChooseFromFolder(folder.Root().u16string(), file, error));
    ++counts[std::find(std::begin(names), std::end(names), file) - std::begin(names)];
  }
  // Chi-square with two degrees of freedom; 13.8 is exceeded by chance once
  // in a thousand seeds, and this seed is fixed.
  double chiSquare = 0;
  for (int i = 0; i < 3; ++i) {
    const double want = expected[i] * kDraws;
    chiSquare += (counts[i] - want) * (counts[i] - want) / want;
  }
  EXPECT_LT(chiSquare, 13.8) << counts[0] << " " << counts[1] << " " << counts[2];
}

TEST(ChooseFromFolderTest, FailuresAreReportedWithTheFolder) {
  TempFolder folder;
  // Neither file counts: one is a .dat index and the other is hidden, as the expected message
  // says.
  folder.Write("index.dat", "x");
  folder.Write(".hidden", "x\n");
  std::u16string file, error;
  const std::u16string root = folder.Root().u16string();
  EXPECT_FALSE(ChooseFromFolder(root, file, error));
  EXPECT_EQ(error, u"no sayings file in the folder \"" + root +
                       u"\" (hidden files and .dat index files do not count)");

  EXPECT_FALSE(ChooseFromFolder(folder.Name("missing"), file, error));
  EXPECT_TRUE(error.starts_with(u"cannot read the folder \"" + folder.Name("missing") + u"\": "))
      << std::string(error.begin(), error.end());

  folder.Write("sayings", "one\n");
  FaultPlatform platform;
  // The first random request fails, and that failure must be reported with the folder's name.
  platform.Fail(test::Op::kRandomBytes, 0);
  EXPECT_FALSE(ChooseFromFolder(root, file, error));
  EXPECT_EQ(error, u"cannot choose a file of the folder \"" + root + u"\": no random numbers");
}

TEST(ChooseFromFolderTest, FilesThatCannotBeOpenedTakeNoPartInTheChoice) {
  TempFolder folder;
  folder.Write("large", std::string(9, 'a'));
  const std::u16string small = folder.Write("small", "b");
  const std::u16string root = folder.Root().u16string();
  FaultPlatform platform;
  platform.errorTexts[13] = u"Locked";
  // Point 0 is the large file's: it is chosen, and cannot be opened.
  platform.randomValues = {0, 0};
  platform.failRandomWhenEmpty = true;
  // The large file's open is made to fail with code 13; errorTexts maps that code to "Locked" for
  // the message below.
  platform.Fail(test::Op::kOpenRead, 1, 13);
  std::u16string file, error;
  ASSERT_TRUE(ChooseFromFolder(root, file, error)) << std::string(error.begin(), error.end());
  EXPECT_EQ(file, small);
  // No file handle may be left open after the choice, including the one for the file that could
  // not be opened.
  EXPECT_EQ(platform.OpenFiles(), 0);

  platform.randomValues = {0};
  // Every open now fails, so no file is left to choose, and the last open error's text ends the
  // message.
  platform.Fail(test::Op::kOpenRead, 0, 13);
  EXPECT_FALSE(ChooseFromFolder(root, file, error));
  EXPECT_EQ(error, u"cannot read any sayings file of the folder \"" + root + u"\": Locked");
}

}  // namespace
}  // namespace velmora::vatix
