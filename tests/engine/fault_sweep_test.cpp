// Every operation a recorded pick makes, failed one at a time: each run ends
// with its message and result, or with a silent store failure, and leaves
// nothing open, nothing allocated and a store that still holds every file's
// history. On Linux also the store's own file: a size limit, a held lock, a
// writer killed halfway.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/history_store.h"
#include "tests/engine/pick_fixture.h"
#include "tests/support/error_text.h"
#include "tests/support/numbered_lines.h"
#include "tests/support/recent_files.h"
#include "tests/support/stored_history.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/store_export.h"
#include "tests/support/store_lock_holder.h"
#endif

namespace velmora::vatix {
namespace {

using test::Op;
using test::RecentFiles;
using test::StoredHistory;
using test::StoreHistory;

constexpr uint32_t kLines = 30;
constexpr char16_t kOtherA[] = u"/other/a.txt";
constexpr char16_t kOtherB[] = u"/other/b.txt";
const std::vector<uint32_t> kOldHistory = {3, 1, 4};
const std::vector<uint32_t> kOtherHistory = {9, 8};
constexpr int kNever = 1 << 30;

// Line i of the sayings file; long lines, so that the scan takes two blocks.
std::u16string LineText(uint32_t i) {
  return u"saying " + std::u16string(1, char16_t(u'A' + i)) + u" " + std::u16string(700, u'x');
}

std::string FileText() {
  std::string text;
  for (uint32_t i = 0; i < kLines; ++i) {
    for (const char16_t c : LineText(i)) text += char(c);
    text += "\r\n";
  }
  return text;
}

class FaultSweep : public test::PickTest {
 protected:
  void SetUp() override {
    PickTest::SetUp();
    platform_.errorTexts[5] = u"Access is denied.";
    name_ = folder_.Write("sayings.txt", FileText());
  }

  // The store before every run: three files on the list, each with a
  // history, and two values for the pruning to delete. Written in one go:
  // every write is synced.
  void SeedStore() {
    const UniqueStore key = OpenHistoryKey();
    ASSERT_TRUE(test::EmptyHistoryKey(key.get()));
    std::u16string list;
    for (const std::u16string& entry : {std::u16string(kOtherA), name_, std::u16string(kOtherB)}) {
      list += entry + u'\0';
    }
    list += u'\0';
    ASSERT_EQ(Platform().storeSet(key.get(), test::kFilesMru, kStoreMultiString, list.data(),
                                  uint32_t(list.size() * 2)),
              kStoreOk);
    ASSERT_TRUE(StoreHistory(key.get(), name_, kOldHistory));
    ASSERT_TRUE(StoreHistory(key.get(), kOtherA, kOtherHistory));
    ASSERT_TRUE(StoreHistory(key.get(), kOtherB, kOtherHistory));
    ASSERT_TRUE(StoreHistory(key.get(), u"/gone/c.txt", kOtherHistory));
    ASSERT_EQ(Platform().storeSet(key.get(), u"Setting", kStoreString, u"x", 4), kStoreOk);
  }

  // What must hold after any run, failed or not.
  void ExpectSoundStore(bool picked, uint32_t chosen) {
    const std::vector<uint32_t> history = StoredHistory(name_);
    std::vector<uint32_t> recorded = {chosen};
    recorded.insert(recorded.end(), kOldHistory.begin(), kOldHistory.end());
    if (!picked) {
      EXPECT_EQ(history, kOldHistory);
    } else {
      // The old history, the pick in front of it, or the pick alone when
      // the history could not be read.
      EXPECT_TRUE(history == kOldHistory || history == recorded ||
                  history == std::vector<uint32_t>{chosen})
          << testing::PrintToString(history);
    }
    EXPECT_EQ(StoredHistory(kOtherA), kOtherHistory) << "another file's history was lost";
    EXPECT_EQ(StoredHistory(kOtherB), kOtherHistory) << "another file's history was lost";
    const std::vector<std::u16string> recent = RecentFiles();
    EXPECT_EQ(recent.size(), 3u);
    for (const std::u16string& entry : {std::u16string(kOtherA), name_, std::u16string(kOtherB)}) {
      EXPECT_EQ(std::count(recent.begin(), recent.end(), entry), 1);
    }
#ifndef _WIN32
    // The file is whole: what the format itself would write for it.
    const std::string text = StoreFileText();
    EXPECT_EQ(os::FormatStore(os::ParseStore(text)), text);
#endif
  }

  std::u16string name_;
};

TEST_F(FaultSweep, EveryOperationOfAPickFailsInTurn) {
  struct Row {
    const char* what;
    Op op;
    // The message when this failure ends the pick; empty for a silent one.
    std::u16string message;
  };
  const std::u16string readError = u"Error reading \"" + name_ + u"\":\r\nAccess is denied.\r\n";
  const Row rows[] = {
      {"open", Op::kOpenRead, u"Error opening \"" + name_ + u"\":\r\nAccess is denied.\r\n"},
      {"file type", Op::kIsDiskFile, u"Not a file: \"" + name_ + u"\"\r\n"},
      {"read", Op::kReadBlock, readError},
      {"seek to the chosen line", Op::kSeekFile,
       u"Error reading \"" + name_ + u"\":\r\nUnknown error\r\n"},
      {"allocation", Op::kAllocate, u"Error allocating file buffer\r\n"},
      {"store open", Op::kStoreOpen, u""},
      {"store query", Op::kStoreQuery, u""},
      {"store write", Op::kStoreSet, u""},
      {"store delete", Op::kStoreDelete, u""},
      {"store enumeration", Op::kStoreEnum, u""},
      {"random source", Op::kRandomBytes, u""},
  };

  // A run without faults counts the calls of each operation.
  SeedStore();
  int calls[int(Op::kCount)];
  for (int op = 0; op < int(Op::kCount); ++op) calls[op] = -platform_.Calls(Op(op));
  ASSERT_EQ(Pick(name_).result, 0);
  for (int op = 0; op < int(Op::kCount); ++op) calls[op] += platform_.Calls(Op(op));
  int runs = 0;
  for (const Row& row : rows) {
    const int count = calls[int(row.op)];
    EXPECT_GT(count, 0) << row.what << " is never called";
    for (int nth = 1; nth <= count; ++nth) {
      SCOPED_TRACE(std::string(row.what) + ", call " + std::to_string(nth));
      SeedStore();
      test::ResetHost();
      test::Host().variables = {{u"%_batch", u"0"}};
      LastLineNumber = -1;
      platform_.Fail(row.op, nth, 5);
      const test::Picked picked = Pick(name_);
      platform_.Fail(row.op, kNever);
      ++runs;

      EXPECT_EQ(platform_.OpenFiles(), 0);
      EXPECT_EQ(platform_.LiveBlocks(), 0);
      EXPECT_EQ(test::Host().out, u"");
      // Only the first allocation, the block buffer, ends the pick.
      const bool fatal = !row.message.empty() && !(row.op == Op::kAllocate && nth > 1);
      if (fatal) {
        EXPECT_EQ(picked.result, 2);
        EXPECT_EQ(test::Host().err, test::Error(row.message));
        EXPECT_EQ(LastLineNumber, -1);
        ExpectSoundStore(false, 0);
        continue;
      }
      EXPECT_EQ(picked.result, 0);
      EXPECT_EQ(test::Host().err, u"");
      ASSERT_GE(LastLineNumber, 0);
      ASSERT_LT(LastLineNumber, int32_t(kLines));
      const uint32_t chosen = uint32_t(LastLineNumber);
      EXPECT_EQ(picked.line, LineText(chosen));
      ExpectSoundStore(true, chosen);
    }
  }
  std::cout << "fault sweep: " << runs << " picks, each with one failed operation\n";
}

#ifndef _WIN32

TEST_F(FaultSweep, StoreThatCannotBeWrittenLeavesTheOldFileAndThePickStands) {
  SeedStore();
  const std::string before = StoreFileText();
  ASSERT_FALSE(before.empty());

  // A disk that takes no more than half of the new file.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = before.size() / 2;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const test::Picked picked = Pick(name_);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);

  EXPECT_EQ(picked.result, 0);
  ASSERT_GE(LastLineNumber, 0);
  EXPECT_EQ(picked.line, LineText(uint32_t(LastLineNumber)));
  EXPECT_EQ(test::Host().err, u"");
  EXPECT_EQ(StoreFileText(), before);
  EXPECT_EQ(StoreLeftovers(), std::vector<std::string>{}) << "a partial file was left";
}

TEST_F(FaultSweep, StoreLockedByAStuckProcessIsPassedBy) {
  SeedStore();
  const std::string before = StoreFileText();
  test::StoreLockHolder holder;
  ASSERT_TRUE(holder.held()) << "the holder could not open the store";

  const test::Picked picked = Pick(name_);
  holder.Release();

  EXPECT_EQ(picked.result, 0);
  ASSERT_GE(LastLineNumber, 0);
  EXPECT_EQ(picked.line, LineText(uint32_t(LastLineNumber)));
  EXPECT_EQ(StoreFileText(), before);
  // The lock died with its holder.
  EXPECT_EQ(Pick(name_).result, 0);
  EXPECT_EQ(StoredHistory(name_).size(), kOldHistory.size() + 1);
}

TEST_F(FaultSweep, WriterKilledHalfwayLeavesTheOldOrTheNewStore) {
  // With 300 lines and n = 256 every pick adds a number not yet in the
  // history, so a whole history is the old one under distinct new numbers.
  const std::u16string many = folder_.Write("many.txt", test::NumberedLines(300));
  for (int attempt = 0; attempt < 24; ++attempt) {
    SCOPED_TRACE("kill " + std::to_string(attempt));
    SeedStore();
    ASSERT_TRUE(StoreHistory(many, kOldHistory));
    // Each kill comes a little later into a child that records pick after
    // pick.
    const pid_t writer = fork();
    if (writer == 0) {
      for (;;) Pick(many, 256);
    }
    usleep(useconds_t(500 + attempt * 1700));
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);

    const std::string stored = StoreFileText();
    EXPECT_EQ(os::FormatStore(os::ParseStore(stored)), stored);
    const std::vector<uint32_t> history = StoredHistory(many);
    ASSERT_GE(history.size(), kOldHistory.size());
    EXPECT_TRUE(std::equal(kOldHistory.rbegin(), kOldHistory.rend(), history.rbegin()));
    std::vector<uint32_t> sorted = history;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(StoredHistory(kOtherA), kOtherHistory);
  }
}

#endif

}  // namespace
}  // namespace velmora::vatix
