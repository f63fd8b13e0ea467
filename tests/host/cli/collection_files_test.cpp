/*
 * Checks CollectionFiles, which lists a folder's sayings files with their sizes and a name to open
 * each by, and IsSayingsFileName, which decides which entry names count. Each test builds entries
 * in a TempFolder and reads the listing, either whole or through Names. On hosts other than
 * Windows, further tests use symbolic and hard links, a FIFO and a directory link. They show which
 * entries count, that each file appears once, and that paths keep the folder name as listed while
 * trueName uses the resolved folder.
 */
#include "host/cli/collection_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/handles.h"
#include "platform/platform.h"
#include "tests/support/temp_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace velmora::vatix {
namespace {

using test::TempFolder;

// The entries' own names, in the order the listing gives them.
std::vector<std::u16string> Names(const TempFolder& folder) {
  std::vector<CollectionFile> files;
  uint32_t error = 0;
  // An EXPECT rather than an ASSERT, because gtest's ASSERT cannot be used in a function that
  // returns a value; on failure the caller compares whatever list came back.
  EXPECT_TRUE(CollectionFiles(folder.Root().u16string(), &files, &error));
  std::vector<std::u16string> names;
  for (const CollectionFile& file : files) {
    names.push_back(std::filesystem::path(file.path).filename().u16string());
  }
  return names;
}

TEST(IsSayingsFileNameTest, HiddenFilesAndIndexFilesAreNot) {
  const struct {
    std::u16string_view name;
    bool sayings;
  } rows[] = {
      {u"fortunes", true}, {u"sayings.txt", true},   {u"fortunes.u8", true},
      {u"data", true},     {u"dat", true},           {u"x.data", true},
      {u".dat", false},    {u"fortunes.dat", false}, {u"FORTUNES.DAT", false},
      {u".hidden", false}, {u".sayings.txt", false}, {u"", false},
  };
  for (const auto& row : rows) {
    // Names that start with a dot, names that end in .dat in any letter case, and the empty name
    // are refused; all other rows are accepted, with or without an extension.
    EXPECT_EQ(IsSayingsFileName(row.name), row.sayings)
        << std::string(row.name.begin(), row.name.end());
  }
}

TEST(CollectionFilesTest, KeepsTheSayingsFilesInNameOrderWithTheirSizes) {
  TempFolder folder;
  folder.Write("zen", "12345\n");
  folder.Write("art", "1\n");
  folder.Write("art.dat", "index");
  folder.Write(".hidden", "secret\n");
  std::filesystem::create_directory(folder.Path("sub"));
  folder.Write("sub/inner", "not listed\n");
  std::vector<CollectionFile> files;
  uint32_t error = 0;
  // Files come in name order with their sizes in bytes: art holds 2 and zen holds 6. The index
  // file, the hidden file and the subfolder with its contents are left out.
  ASSERT_TRUE(CollectionFiles(folder.Root().u16string(), &files, &error));
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].path, folder.Name("art"));
  EXPECT_EQ(files[0].size, 2u);
  EXPECT_EQ(files[1].path, folder.Name("zen"));
  EXPECT_EQ(files[1].size, 6u);
}

TEST(CollectionFilesTest, JoinsWithTheSeparatorTheFolderAlreadyEndsWith) {
  TempFolder folder;
  folder.Write("one", "1\n");
  std::vector<CollectionFile> files;
  uint32_t error = 0;
  // The folder is given with a trailing slash, and the joined path must not double it.
  ASSERT_TRUE(CollectionFiles(folder.Root().u16string() + u"/", &files, &error));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].path, folder.Root().u16string() + u"/one");
}

TEST(CollectionFilesTest, AFolderWithNoSayingsFileGivesAnEmptyList) {
  TempFolder folder;
  EXPECT_TRUE(Names(folder).empty());
  folder.Write("only.dat", "index");
  folder.Write(".profile", "x\n");
  std::filesystem::create_directory(folder.Path("empty"));
  EXPECT_TRUE(Names(folder).empty());
}

TEST(CollectionFilesTest, AFolderThatCannotBeReadIsAFailureWithTheSystemsCode) {
  TempFolder folder;
  const std::u16string file = folder.Write("plain", "1\n");
  std::vector<CollectionFile> files;
  for (const std::u16string& name : {file, folder.Name("missing")}) {
    // error restarts at 0 each time, so a code left by the plain file cannot satisfy the check for
    // the missing name.
    uint32_t error = 0;
    EXPECT_FALSE(CollectionFiles(name, &files, &error));
    EXPECT_NE(error, 0u);
  }
}

#ifndef _WIN32
TEST(CollectionFilesTest, LinksAreFollowedAFileCountsOnceAndOnlyRegularFilesCount) {
  TempFolder folder;
  folder.Write("fortunes", "a\nb\n");
  std::filesystem::create_symlink("fortunes", folder.Path("fortunes.u8"));
  std::filesystem::create_hard_link(folder.Path("fortunes"), folder.Path("again"));
  std::filesystem::create_directory(folder.Path("outside"));
  folder.Write("outside/riddles", "r\n");
  std::filesystem::create_symlink(folder.Path("outside/riddles"), folder.Path("riddles"));
  std::filesystem::create_symlink("nowhere", folder.Path("dangling"));
  std::filesystem::create_directory_symlink(folder.Path("outside"), folder.Path("more"));
  ASSERT_EQ(mkfifo(folder.Path("pipe").c_str(), 0600), 0);
  // In name order the entries are again, dangling, fortunes, fortunes.u8, more, pipe and riddles.
  // again, fortunes and fortunes.u8 are one file, kept once under the first of those names.
  // riddles links to a regular file outside the folder, so it counts; the dangling link, the
  // directory link and the FIFO do not.
  EXPECT_EQ(Names(folder), (std::vector<std::u16string>{u"again", u"riddles"}));
}

TEST(CollectionFilesTest, EachFileOpensByTheFoldersTrueNameAndItsOwnListedName) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path("set"));
  folder.Write("set/zen", "lower\n");
  folder.Write("set/Zen", "upper\n");
  std::filesystem::create_directory_symlink(folder.Path("set"), folder.Path("link"));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Root());
  std::vector<CollectionFile> files;
  uint32_t error = 0;
  const bool listed = CollectionFiles(u"link", &files, &error);
  // The working directory is restored before any ASSERT, so a failure cannot leave later tests
  // running in the temporary folder.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(listed);
  const std::u16string trueFolder = std::filesystem::canonical(folder.Path("set")).u16string();
  ASSERT_EQ(files.size(), 2u);
  // Zen sorts before zen because uppercase Z has the lower code unit. path keeps the link name as
  // given, while trueName uses the canonical folder.
  EXPECT_EQ(files[0].path, u"link/Zen");
  EXPECT_EQ(files[0].trueName, trueFolder + u"/Zen");
  EXPECT_EQ(files[1].path, u"link/zen");
  EXPECT_EQ(files[1].trueName, trueFolder + u"/zen");
  // Matching letter case would read the folder again, and find both files
  // for either name.
  for (const CollectionFile& file : files) {
    // Opening by trueName must succeed for both files; error reports the system code if it does
    // not.
    UniqueFile opened(Platform().openRead(file.trueName.c_str(), &error));
    EXPECT_TRUE(opened) << "error " << error;
  }
}
#endif

}  // namespace
}  // namespace velmora::vatix
