// The copy of standard input: what it keeps, that it has no name anywhere
// for a signal to leave behind, and that a pick can tell it from a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/posix/private_folder.h"
#include "platform/utf.h"
#include "tests/support/piped_input.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

namespace fs = std::filesystem;

// Keeps the first keep bytes of the input.
size_t KeepSome(void* keep, const uint8_t*, size_t size, bool* last) {
  size_t& left = *static_cast<size_t*>(keep);
  const size_t kept = std::min(size, left);
  left -= kept;
  *last = left == 0;
  return kept;
}

class SavedInput : public testing::Test {
 protected:
  void SetUp() override {
    const char* before = getenv("TMPDIR");
    if (before) tmpBefore_ = before;
    fs::create_directory(temp_.Path("tmp"));
    setenv("TMPDIR", temp_.Path("tmp").c_str(), 1);
  }
  void TearDown() override {
    if (tmpBefore_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", tmpBefore_.c_str(), 1);
    }
  }

  // Saves standard input, keeping keep bytes; the text the copy opens with.
  std::string Save(size_t keep, std::u16string* name = nullptr) {
    char16_t saved[4096] = {};
    uint32_t error = 0;
    if (!Platform().saveStandardInput(KeepSome, &keep, saved, 4096, &error)) return "<failed>";
    if (name) *name = saved;
    UniqueFile file(Platform().openRead(saved, &error));
    if (!file) return "<cannot open>";
    char bytes[256] = {};
    uint32_t got = 0;
    Platform().readBlock(file.get(), bytes, sizeof bytes, &got, &error);
    return std::string(bytes, got);
  }

  bool TempIsEmpty() const { return fs::is_empty(temp_.Path("tmp")); }

  test::TempFolder temp_;
  std::string tmpBefore_;
};

TEST_F(SavedInput, KeepsWhatItIsToldAndNamesNothingInTheTemporaryFolder) {
  const test::PipedInput input("first\nsecond\nthird\n");
  ASSERT_TRUE(input.ok());
  EXPECT_EQ(Save(13), "first\nsecond\n");
  EXPECT_TRUE(TempIsEmpty()) << "the copy has a name a signal could leave behind";
}

TEST_F(SavedInput, ThePickKnowsTheCopyAndNoNamedFile) {
  std::u16string name;
  {
    const test::PipedInput input("line\n");
    ASSERT_TRUE(input.ok());
    ASSERT_EQ(Save(100, &name), "line\n");
    uint32_t error = 0;
    const UniqueFile copy(Platform().openRead(name.c_str(), &error));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(Platform().isSavedInput(copy.get()));
  }
  // A file with a name given as standard input is that file.
  const std::u16string named = temp_.Write("named.txt", "line\n");
  const int fd = open(temp_.Path("named.txt").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const int before = dup(STDIN_FILENO);
  ASSERT_EQ(dup2(fd, STDIN_FILENO), STDIN_FILENO);
  uint32_t error = 0;
  const UniqueFile file(Platform().openRead(named.c_str(), &error));
  const bool saved = file && Platform().isSavedInput(file.get());
  dup2(before, STDIN_FILENO);
  close(before);
  close(fd);
  ASSERT_TRUE(file);
  EXPECT_FALSE(saved) << "a named file given as standard input taken for the copy";
}

TEST_F(SavedInput, AMissingTemporaryFolderIsTheSystemsError) {
  const test::PipedInput input("line\n");
  ASSERT_TRUE(input.ok());
  setenv("TMPDIR", temp_.Path("none").c_str(), 1);
  char16_t saved[4096] = {};
  uint32_t error = 0;
  size_t keep = 100;
  EXPECT_FALSE(Platform().saveStandardInput(KeepSome, &keep, saved, 4096, &error));
  EXPECT_EQ(error, uint32_t(ENOENT));
}

// Where the system makes no nameless files, the copy is made in a folder of
// the user's own, and only the file made there loses its name.
TEST_F(SavedInput, TheFolderOfANamedCopyIsPrivateAndOnlyTheCopyIsRemoved) {
  const fs::path folder = temp_.Path("tmp") / "private";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  uint32_t error = 0;
  const os::FileDescriptor fd = os::OpenPrivateFolder(folder.string(), &error);
  ASSERT_TRUE(fd);
  temp_.Write("tmp/private/input", "theirs");
  EXPECT_FALSE(os::OpenUnnamedIn(fd.get(), "input", &error));
  EXPECT_EQ(error, uint32_t(EEXIST));
  EXPECT_EQ(temp_.Read("tmp/private/input"), "theirs") << "a file it did not make was removed";
  fs::remove(folder / "input");
  EXPECT_TRUE(os::OpenUnnamedIn(fd.get(), "input", &error));
  EXPECT_TRUE(fs::is_empty(folder)) << "the copy kept its name";

  const fs::path open = temp_.Path("tmp") / "open", link = temp_.Path("tmp") / "link";
  ASSERT_EQ(mkdir(open.c_str(), 0755), 0);
  fs::create_directory_symlink(folder, link);
  for (const fs::path& path : {open, link, temp_.Path("tmp") / "none"}) {
    EXPECT_FALSE(os::OpenPrivateFolder(path.string(), &error))
        << path << " taken for a private folder";
  }
}

}  // namespace
}  // namespace velmora::vatix
