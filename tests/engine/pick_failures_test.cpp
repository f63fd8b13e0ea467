// Every way a pick can fail: its message, its result, and nothing left open.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "tests/engine/pick_fixture.h"
#include "tests/support/error_text.h"
#include "tests/support/stored_history.h"
#include "tests/support/uniform_draw.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace velmora::vatix {
namespace {

using test::Error;
using test::Op;
using test::PickTest;
using test::StoredHistory;

constexpr int32_t kUnchanged = 1234;

// Many lines, so that the scan needs several blocks.
std::string ManyLines() {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "saying number " + std::to_string(i) + "\n";
  return text;
}

struct FailureRow {
  const char* what;
  std::string content;
  Op failing;  // kCount: nothing fails
  int nth;
  // The message after the prefix; %s stands for the file's name.
  std::u16string message;
  // What the line buffer holds afterwards.
  std::u16string line = u"untouched";
  // Whether the failure comes after the file was indexed, the only point
  // from which a pick opens the store.
  bool indexed = false;
};

// Names the row in test listings.
void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.what; }

class PickFailures : public test::PickTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(PickFailures, ReportsReleasesAndLeavesTheStateAlone) {
  const FailureRow& row = GetParam();
  const std::u16string name = folder_.Write("sayings.txt", row.content);
  platform_.errorTexts[5] = u"Access is denied.";
  if (row.failing != Op::kCount) platform_.Fail(row.failing, row.nth, 5);
  LastLineNumber = kUnchanged;

  const test::Picked picked = Pick(name);

  EXPECT_EQ(picked.result, 2);
  std::u16string expected = Error(row.message);
  if (const size_t at = expected.find(u"%s"); at != std::u16string::npos) {
    expected.replace(at, 2, name);
  }
  EXPECT_EQ(test::Host().err, expected);
  EXPECT_EQ(test::Host().out, u"");
  EXPECT_EQ(picked.line, row.line);
  EXPECT_EQ(platform_.OpenFiles(), 0);
  EXPECT_EQ(platform_.LiveBlocks(), 0);
  EXPECT_EQ(LastLineNumber, kUnchanged);
  EXPECT_EQ(platform_.Calls(Op::kStoreOpen), row.indexed ? 1 : 0);
  EXPECT_EQ(platform_.Calls(Op::kStoreSet), 0);
  EXPECT_EQ(platform_.Calls(Op::kStoreDelete), 0);
  EXPECT_EQ(StoredHistory(name), std::vector<uint32_t>{});
}

const std::u16string kReadError = u"Error reading \"%s\":\r\nAccess is denied.\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, PickFailures,
    testing::Values(
        FailureRow{"open fails", "a\n", Op::kOpenRead, 1,
                   u"Error opening \"%s\":\r\nAccess is denied.\r\n"},
        FailureRow{"not a disk file", "a\n", Op::kIsDiskFile, 1, u"Not a file: \"%s\"\r\n"},
        FailureRow{"no block buffer", "a\n", Op::kAllocate, 1, u"Error allocating file buffer\r\n"},
        FailureRow{"empty file", "", Op::kCount, 0, u"\"%s\" is empty!\r\n"},
        FailureRow{"no text", " \t\r\n\r\n   \n\t", Op::kCount, 0, u"\"%s\" contains no text!\r\n"},
        FailureRow{"first read fails", "a\n", Op::kReadBlock, 1, kReadError},
        FailureRow{"read fails in the middle of the scan", ManyLines(), Op::kReadBlock, 3,
                   kReadError},
        // Two reads index the file (its block, then the end); the third
        // fetches the chosen line, which the buffer is emptied for.
        FailureRow{"reading the chosen line fails", "a\nb\n", Op::kReadBlock, 3, kReadError, u"",
                   true},
        // Reading on from where the scan ended would give a wrong line.
        FailureRow{"seeking the chosen line fails", "a\nb\n", Op::kSeekFile, 1,
                   u"Error reading \"%s\":\r\nUnknown error\r\n", u"untouched", true}),
    [](const testing::TestParamInfo<FailureRow>& info) { return std::to_string(info.index); });

TEST_F(PickTest, AMissingNameOrBufferIsRefusedSilently) {
  char16_t line[MAX_ARG_LEN] = u"untouched";
  EXPECT_EQ(PickLine({.fileName = nullptr, .line = line, .record = true}), -1);
  EXPECT_EQ(PickLine({.fileName = u"x.txt", .line = nullptr, .record = true}), -1);
  EXPECT_EQ(test::Host().err, u"");
  EXPECT_EQ(std::u16string(line), u"untouched");
  EXPECT_EQ(platform_.Calls(Op::kOpenRead), 0);
}

// The system's own failures, with the system's own texts.
TEST_F(PickTest, AMissingFileGivesTheSystemText) {
  const std::u16string name = folder_.Name("missing.txt");
  EXPECT_EQ(Pick(name).result, 2);
  char16_t notFound[kErrorTextLength];
  GetErrorText(2, notFound);  // "file not found" is 2 on every system
  EXPECT_EQ(test::Host().err, Error(u"Error opening \"" + name + u"\":\r\n" + notFound + u"\r\n"));
}

TEST_F(PickTest, ADirectoryCannotBeOpened) {
  const std::u16string name = folder_.Name("");
  EXPECT_EQ(Pick(name).result, 2);
  const std::u16string head = Error(u"Error opening \"" + name + u"\":\r\n");
  const std::u16string& err = test::Host().err;
  ASSERT_TRUE(err.starts_with(head)) << err.size();
  EXPECT_GT(err.size(), head.size() + 2);  // a text of its own
  EXPECT_TRUE(err.ends_with(u"\r\n"));
  EXPECT_EQ(platform_.OpenFiles(), 0);
}

TEST_F(PickTest, DevicesAndPipesAreNoFiles) {
#ifdef _WIN32
  const std::u16string names[] = {u"NUL"};
#else
  const std::u16string fifo = folder_.Name("pipe");
  ASSERT_EQ(mkfifo(folder_.Path("pipe").c_str(), 0600), 0);
  const std::u16string names[] = {u"/dev/null", fifo};
#endif
  for (const std::u16string& name : names) {
    test::ResetHost();
    test::Host().variables = {{u"%_batch", u"0"}};
    EXPECT_EQ(Pick(name).result, 2);
    EXPECT_EQ(test::Host().err, Error(u"Not a file: \"" + name + u"\"\r\n"));
    EXPECT_EQ(platform_.OpenFiles(), 0);
  }
}

// Makes the file look cut to a length from the seek to the chosen line on,
// as a writer that rewrites it between the scan and the line's read would.
class CutAfterScan {
 public:
  explicit CutAfterScan(uint64_t length) : length_(length), previous_(&Platform()) {
    ops_ = *previous_;
    ops_.seekFile = [](OsFile* file, uint64_t offset) {
      active->at_ = offset;
      return active->previous_->seekFile(file, offset);
    };
    ops_.readBlock = [](OsFile* file, void* buffer, uint32_t size, uint32_t* got, uint32_t* error) {
      CutAfterScan& cut = *active;
      if (cut.at_ == kNotYet) return cut.previous_->readBlock(file, buffer, size, got, error);
      const uint64_t left = cut.length_ > cut.at_ ? cut.length_ - cut.at_ : 0;
      if (!cut.previous_->readBlock(file, buffer, uint32_t(std::min<uint64_t>(size, left)), got,
                                    error)) {
        return false;
      }
      cut.at_ += *got;
      return true;
    };
    active = this;
    SetPlatform(&ops_);
  }
  ~CutAfterScan() {
    SetPlatform(previous_);
    active = nullptr;
  }
  CutAfterScan(const CutAfterScan&) = delete;
  CutAfterScan& operator=(const CutAfterScan&) = delete;

 private:
  static constexpr uint64_t kNotYet = UINT64_MAX;
  static inline CutAfterScan* active = nullptr;
  uint64_t length_;
  uint64_t at_ = kNotYet;
  const PlatformOps* previous_;
  PlatformOps ops_;
};

// A file that ends before the scan found it ending gives no line, neither an
// empty one at the chosen line's offset nor one cut short, and records
// nothing; one that ends where it ended still gives its last line.
TEST_F(PickTest, AFileThatGotShorterSinceItsScanIsAReadError) {
  struct Row {
    const char* what;
    std::string content;
    uint64_t cut;
    std::u16string line;  // empty: the pick fails
  };
  const Row rows[] = {
      {"cut before the chosen line", "first\nsecond\nthird\n", 6, u""},
      {"cut at the chosen line's end", "first\nsecond\nthird\n", 12, u""},
      {"cut inside the chosen line", "first\nsecond\nthird\n", 9, u""},
      {"cut after the chosen line", "first\nsecond\nthird\n", 13, u"second"},
      {"the last line, unchanged", "first\nsecond", 12, u"second"},
      {"the last UTF-8 line with a cut sequence, unchanged",
       "\xEF\xBB\xBF"
       "first\nsecond\xE2\x80",
       17, u"second"},
      {"the last UTF-16 line with an odd byte, unchanged",
       "\xFF\xFE" + test::Utf16Le(u"first\nsecond") + "x", 29, u"second"},
      {"the last UTF-16 line, cut", "\xFF\xFE" + test::Utf16Le(u"first\nsecond"), 25, u""},
  };
  platform_.errorTexts[5] = u"Access is denied.";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    test::ResetHost();
    test::Host().variables = {{u"%_batch", u"0"}};
    const std::u16string name = folder_.Write("sayings.txt", row.content);
    LastLineNumber = kUnchanged;
    const std::vector<uint32_t> history = StoredHistory(name);
    platform_.randomValues = {test::ValueForRank(1, 2)};
    test::Picked picked;
    {
      CutAfterScan cut(row.cut);
      picked = Pick(name, 10, 0, 1, kNoLineNumber, CodePageIndex(1252));
    }
    EXPECT_EQ(platform_.OpenFiles(), 0);
    EXPECT_EQ(platform_.LiveBlocks(), 0);
    if (!row.line.empty()) {
      EXPECT_EQ(picked.result, 0);
      EXPECT_EQ(picked.line, row.line);
      EXPECT_EQ(LastLineNumber, 1);
      continue;
    }
    EXPECT_EQ(picked.result, 2);
    EXPECT_EQ(test::Host().err, Error(u"Error reading \"" + name +
                                      u"\":\r\nThe file got shorter while it was being read\r\n"));
    EXPECT_EQ(test::Host().out, u"");
    EXPECT_EQ(LastLineNumber, kUnchanged);
    EXPECT_EQ(StoredHistory(name), history);
  }
}

}  // namespace
}  // namespace velmora::vatix
