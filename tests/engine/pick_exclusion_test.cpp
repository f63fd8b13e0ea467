// Which lines a random pick can reach, given the file's history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/line_offsets.h"
#include "tests/engine/pick_fixture.h"
#include "tests/support/numbered_lines.h"
#include "tests/support/piped_input.h"
#include "tests/support/store_lock_holder.h"
#include "tests/support/stored_history.h"
#include "tests/support/uniform_draw.h"

namespace velmora::vatix {
namespace {

using test::NumberedLine;
using test::NumberedLines;
using test::PickTest;
using test::StoredHistory;
using test::StoreHistory;
using test::ValueForRank;

constexpr uint32_t kEmpty = kEmptySlot;

struct ExclusionRow {
  const char* what;
  uint32_t lines;
  int32_t n;
  std::vector<uint32_t> history;
  std::vector<uint32_t> eligible;  // in order; each rank of the draw maps to one
};

// Names the row in test listings.
void PrintTo(const ExclusionRow& row, std::ostream* os) { *os << row.what; }

class Exclusion : public PickTest, public testing::WithParamInterface<ExclusionRow> {};

TEST_P(Exclusion, EveryEligibleLineAndNoOtherIsReachable) {
  const ExclusionRow& row = GetParam();
  const std::u16string name = folder_.Write("sayings.txt", NumberedLines(row.lines));
  ASSERT_TRUE(StoreHistory(name, row.history));
  const uint32_t count = uint32_t(row.eligible.size());
  for (uint32_t rank = 0; rank < count; ++rank) {
    platform_.randomValues = {ValueForRank(rank, count)};
    EXPECT_EQ(Pick(name, row.n, 0, 0).line, NumberedLine(row.eligible[rank])) << "rank " << rank;
  }
  // The top of the source's range is the last eligible line.
  platform_.randomValues = {0xFFFFFFFF};
  EXPECT_EQ(Pick(name, row.n, 0, 0).line, NumberedLine(row.eligible.back()));
  // Nothing was recorded: the store holds the history as it was written.
  EXPECT_EQ(StoredHistory(name), row.history);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Exclusion,
    testing::Values(
        ExclusionRow{"3 lines exclude nothing", 3, 10, {2, 1, 0}, {0, 1, 2}},
        ExclusionRow{"4 lines exclude nothing", 4, 10, {3, 2, 1, 0}, {0, 1, 2, 3}},
        ExclusionRow{"5 lines exclude the newest only", 5, 10, {4, 3, 2, 1, 0}, {0, 1, 2, 3}},
        ExclusionRow{"5 lines, newest first", 5, 10, {0, 4, 3, 2, 1}, {1, 2, 3, 4}},
        ExclusionRow{
            "10 lines exclude the 6 newest", 10, 10, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3}},
        ExclusionRow{"n below the line count minus 4", 10, 3, {1, 5, 8, 2}, {0, 2, 3, 4, 6, 7, 9}},
        ExclusionRow{
            "short history: the rest stays reachable", 10, 10, {7, 2}, {0, 1, 3, 4, 5, 6, 8, 9}},
        ExclusionRow{"stale history from a longer file and repeats",
                     10,
                     10,
                     {12, 7, 7, 30, 2, 2, 5},
                     {0, 1, 3, 4, 5, 6, 8, 9}},
        ExclusionRow{"an entry with missing high bytes excludes nothing",
                     6,
                     10,
                     {0xFFFF0003, 1},
                     {0, 2, 3, 4, 5}},
        ExclusionRow{"an empty slot excludes nothing, what follows it does",
                     10,
                     10,
                     {kEmpty, 4},
                     {0, 1, 2, 3, 5, 6, 7, 8, 9}},
        ExclusionRow{"n = 0 excludes nothing", 10, 0, {1, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        ExclusionRow{"n out of range counts as 10 (-1)",
                     20,
                     -1,
                     {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8},
                     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        ExclusionRow{"n out of range counts as 10 (257)",
                     20,
                     257,
                     {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8},
                     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        ExclusionRow{"n = 256 is in range",
                     20,
                     256,
                     {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8},
                     {0, 1, 2, 3, 4, 5, 6, 7}}),
    [](const testing::TestParamInfo<ExclusionRow>& info) { return std::to_string(info.index); });

TEST_F(PickTest, TheWholeIndexIsReachableWithAStaleHistory) {
  // Entries the file no longer has would push the top of a fixed-size
  // draw past the list: every one of the 131072 lines must stay in reach.
  const std::u16string name = folder_.Write("big.txt", NumberedLines(kMaxIndexedLines));
  std::vector<uint32_t> history(256, 0);
  for (uint32_t i = 0; i < 256; ++i) history[i] = kMaxIndexedLines + i;
  history[0] = 5;
  ASSERT_TRUE(StoreHistory(name, history));
  platform_.randomValues = {0xFFFFFFFF};
  EXPECT_EQ(Pick(name, 256, 0, 0).line, NumberedLine(kMaxIndexedLines - 1));
  platform_.randomValues = {ValueForRank(5, kMaxIndexedLines - 1)};
  EXPECT_EQ(Pick(name, 256, 0, 0).line, NumberedLine(6));
}

TEST_F(PickTest, ARecordedPickGoesToTheFrontOfTheHistory) {
  const std::u16string name = folder_.Write("sayings.txt", NumberedLines(10));
  ASSERT_TRUE(StoreHistory(name, {9, 8, 7}));
  platform_.randomValues = {ValueForRank(0, 7)};
  EXPECT_EQ(Pick(name, 3, 0, 1).line, NumberedLine(0));
  EXPECT_EQ(StoredHistory(name), (std::vector<uint32_t>{0, 9, 8}));
  EXPECT_EQ(LastLineNumber, 0);

  // n = 0 forgets the file.
  platform_.randomValues = {ValueForRank(4, 10)};
  EXPECT_EQ(Pick(name, 0, 0, 1).line, NumberedLine(4));
  EXPECT_EQ(StoredHistory(name), std::vector<uint32_t>{});
  EXPECT_EQ(LastLineNumber, 4);
}

TEST_F(PickTest, APickThatRecordsNothingNeedsNoLock) {
  // While another process changes the store, a pick that records nothing
  // still reads the history rather than waiting for the lock in vain.
  const std::u16string name = folder_.Write("sayings.txt", NumberedLines(10));
  ASSERT_TRUE(StoreHistory(name, {0, 1}));
  const test::StoreLockHolder holder;
  ASSERT_TRUE(holder.held());
  platform_.randomValues = {ValueForRank(0, 8)};
  EXPECT_EQ(Pick(name, 10, 0, 0).line, NumberedLine(2)) << "the history was not read";
}

#ifndef _WIN32
size_t KeepAll(void*, const uint8_t*, size_t size, bool*) { return size; }

TEST_F(PickTest, APickFromStandardInputLeavesTheStoreAlone) {
  // Even asked to record, with another process changing the store: the
  // copy lasts one run, so the pick neither waits nor reads nor writes.
  const std::u16string name = folder_.Write("sayings.txt", NumberedLines(10));
  ASSERT_TRUE(StoreHistory(name, {0, 1}));
  const std::string store = StoreFileText();
  const int32_t lastBefore = LastLineNumber;
  const test::PipedInput input("only line\n");
  ASSERT_TRUE(input.ok());
  char16_t saved[kTrueNameLength] = {};
  uint32_t error = 0;
  ASSERT_TRUE(Platform().saveStandardInput(KeepAll, nullptr, saved, kTrueNameLength, &error));
  const test::StoreLockHolder holder;
  ASSERT_TRUE(holder.held());
  const int opened = platform_.Calls(test::Op::kStoreOpen);
  const test::Picked picked = Pick(saved, 0, 0, 1);
  EXPECT_EQ(picked.result, 0);
  EXPECT_EQ(picked.line, u"only line");
  EXPECT_EQ(platform_.Calls(test::Op::kStoreOpen), opened) << "the store was opened";
  EXPECT_EQ(LastLineNumber, lastBefore) << "the pick counts as recorded";
  EXPECT_EQ(StoreFileText(), store);
}
#endif

TEST_F(PickTest, TheBiasActsOnTheEligibleLines) {
  const std::u16string name = folder_.Write("sayings.txt", NumberedLines(104));
  ASSERT_TRUE(StoreHistory(name, {0, 1, 2, 3}));
  platform_.randomValues = {0x80000000};  // 0.5, biased 0.4506 of 100 lines
  EXPECT_EQ(Pick(name, 4, 1, 0).line, NumberedLine(45 + 4));
}

}  // namespace
}  // namespace velmora::vatix
