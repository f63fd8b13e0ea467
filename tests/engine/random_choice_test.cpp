/*
 * Checks the engine's random choices. RandomBelow scales a 32-bit value from the platform's random
 * source to 0..n-1, and can bias it toward low results. When that source fails, it draws from a
 * fallback sequence that SeedRandom seeds from the clock and that reseeds itself after 3000
 * fallback calls. NthUnused picks the rank-th line number that is not in an exclusion list.
 */
#include "engine/random_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fake_host.h"
#include "tests/support/fault_platform.h"

namespace velmora::vatix {
namespace {

using test::FaultPlatform;
using test::Op;

// With n = 2^20 a fallback draw comes back as w = (a << 5) | b itself.
constexpr int32_t kWholeFallbackRange = 1 << 20;

constexpr UtcTime kNewYear = {1, 1, 0, 0, 0, 0};          // seed 0x110011
constexpr UtcTime kMarchIdes = {3, 15, 10, 20, 30, 400};  // seed 0x7A91216B

class RandomChoiceTest : public testing::Test {
 protected:
  void SetUp() override {
    test::ResetHost();
    // Tests that queue no values therefore reach the fallback, as the FallbackCallCount checks in
    // the first test show.
    platform_.failRandomWhenEmpty = true;
  }
  FaultPlatform platform_;
};

TEST_F(RandomChoiceTest, FallbackDrawsFollowTheClockSeed) {
  platform_.clock = kMarchIdes;
  // SeedRandom returns 0 and clears the fallback counter, and only a call that falls back moves
  // it.
  EXPECT_EQ(SeedRandom(), 0);
  EXPECT_EQ(FallbackCallCount, 0);
  EXPECT_EQ(RandomBelow(100, 0), 3);  // draws 404 and 27433, w = 31657
  // The expected 3 is w scaled to the range: 31657 * 100 / 2^20 is 3.02, rounded down.
  EXPECT_EQ(FallbackCallCount, 1);

  platform_.clock = kNewYear;
  SeedRandom();
  // Draws 1067, 20611, 24438, 7386: the OR lets bits 5 to 14 overlap.
  EXPECT_EQ(RandomBelow(kWholeFallbackRange, 0), 54755);
  // The same sequence continues: the first call took 1067 and 20611, so this one combines 24438
  // and 7386.
  EXPECT_EQ(RandomBelow(kWholeFallbackRange, 0), 786138);
}

TEST_F(RandomChoiceTest, SystemValuesScaleToTheRange) {
  struct Row {
    const char* what;
    uint32_t value;
    int32_t n;
    int biased;
    int32_t expected;
  };
  // A source value v maps to v * n / 2^32 rounded down, so 0x40000000 of 10 is 2.5, giving 2, and
  // 0xFFFFFFFF stays below n. Biased first raises v / 2^32 to the power 1.15, which keeps 0 at 0
  // and pulls results down.
  const Row rows[] = {
      {"zero", 0, 131072, 0, 0},
      {"zero stays zero biased", 0, 131072, 1, 0},
      {"the top never reaches n", 0xFFFFFFFF, 131072, 0, 131071},
      {"the top never reaches n, biased", 0xFFFFFFFF, 131072, 1, 131071},
      {"one line", 0xFFFFFFFF, 1, 0, 0},
      {"one line, biased", 0x80000000, 1, 1, 0},
      {"half, uniform", 0x80000000, 100, 0, 50},
      {"half, biased: 0.5^1.15 is 0.4506", 0x80000000, 100, 1, 45},
      {"a quarter of 10", 0x40000000, 10, 0, 2},
  };
  for (const Row& row : rows) {
    // One queued value per row, which that row's single call consumes.
    platform_.randomValues = {row.value};
    EXPECT_EQ(RandomBelow(row.n, row.biased), row.expected) << row.what;
  }
}

TEST_F(RandomChoiceTest, TheBiasFavoursTheFirstHalf) {
  // An even sweep of the source's values stands for the distribution.
  constexpr uint32_t kSteps = 20000;
  int firstHalf[2] = {};
  for (int biased = 0; biased < 2; ++biased) {
    for (uint32_t i = 0; i < kSteps; ++i) {
      // i * 2^32 / kSteps spaces the values evenly over the whole 32-bit range.
      platform_.randomValues = {uint32_t(uint64_t(i) * 0x100000000ull / kSteps)};
      firstHalf[biased] += RandomBelow(1000, biased) < 500;
    }
  }
  // Uniform results fall below 500 exactly when the value is below 2^31, that is for i below
  // 10000.
  EXPECT_EQ(firstHalf[0], int(kSteps / 2));
  // Biased, x^1.15 stays below 0.5 for x below 0.5^(1/1.15), about 0.547.
  EXPECT_NEAR(double(firstHalf[1]) / kSteps, 0.547, 0.002);
}

TEST_F(RandomChoiceTest, AFailedSourceFallsBackForThatCallOnly) {
  platform_.clock = kMarchIdes;
  SeedRandom();
  platform_.failRandomWhenEmpty = false;
  platform_.randomValues = {0x80000000};
  // Only the next source read fails; the second call reads the queued 0x80000000 and gives 50.
  platform_.Fail(Op::kRandomBytes, 1);
  // The failed call takes the clock sequence's first draw, the same 3 as in the first test.
  EXPECT_EQ(RandomBelow(100, 0), 3);
  EXPECT_EQ(RandomBelow(100, 0), 50);
  EXPECT_EQ(FallbackCallCount, 1);
}

TEST_F(RandomChoiceTest, TheFallbackReseedsDuringIts3001stCall) {
  platform_.clock = kNewYear;
  SeedRandom();
  for (int call = 0; call < 3000; ++call) RandomBelow(100, 0);
  EXPECT_EQ(FallbackCallCount, 3000);
  // The 3001st call still draws from the old sequence, then reseeds from
  // the clock; the 3002nd makes the new seed's first two draws.
  platform_.clock = kMarchIdes;
  const int32_t beforeReseed = RandomBelow(kWholeFallbackRange, 0);
  EXPECT_EQ(FallbackCallCount, 0);
  // The 3001st result comes from the old sequence, so it differs from the new seed's first value.
  EXPECT_NE(beforeReseed, 31657);
  EXPECT_EQ(RandomBelow(kWholeFallbackRange, 0), 31657);
  EXPECT_EQ(FallbackCallCount, 1);
}

TEST(NthUnusedTest, SkipsTheExcludedLines) {
  struct Row {
    const char* what;
    uint32_t rank;
    std::vector<uint32_t> list;
    uint32_t length;
    int32_t expected;
  };
  const Row rows[] = {
      {"nothing excluded", 0, {0, 1, 2}, 0, 0},
      {"the first free line", 0, {0, 1, 2}, 3, 3},
      {"every excluded line before the answer", 1, {0, 1, 2}, 3, 4},
      {"excluded lines after the answer", 1, {2, 3, 9}, 3, 1},
      {"entries in any order", 2, {5, 1, 3, 0}, 4, 6},
      {"a repeat among the passed lines", 2, {3, 2, 2}, 3, 4},
      {"the empty slot excludes nothing", 2, {1, 0xFFFFFFFF}, 2, 3},
      {"a repeated entry excludes once", 0, {0, 0}, 2, 1},
      {"entries past the length are ignored", 0, {5, 0}, 1, 0},
      {"131072 excludes nothing", 0, {131072, 0}, 1, 0},
      {"the highest rank allowed", 131070, {7}, 1, 131071},
      {"rank and length reach 131072", 131070, {0, 1}, 2, -1},
      {"a rank past every line", 131072, {0}, 1, -1},
      {"more than 256 entries", 0, std::vector<uint32_t>(257, 3), 257, -1},
      {"256 entries are honoured", 0, std::vector<uint32_t>(256, 0), 256, 1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(NthUnused(row.rank, row.list.data(), row.length), row.expected) << row.what;
  }
  // A null list with length 0 excludes nothing, while a null list with length 1 is refused.
  EXPECT_EQ(NthUnused(5, nullptr, 0), 5);
  EXPECT_EQ(NthUnused(0, nullptr, 1), -1);
}

// Exclusions must not carry over between calls: if 50 stayed excluded, rank 60 would give 61.
TEST(NthUnusedTest, EachCallStartsFromACleanSlate) {
  const uint32_t first[] = {0, 1, 2, 3};
  const uint32_t second[] = {9};
  EXPECT_EQ(NthUnused(0, first, 4), 4);
  EXPECT_EQ(NthUnused(0, second, 1), 0);
  const uint32_t wide[] = {50};
  const uint32_t narrow[] = {200};
  EXPECT_EQ(NthUnused(100, wide, 1), 101);
  EXPECT_EQ(NthUnused(60, narrow, 1), 60);
}

}  // namespace
}  // namespace velmora::vatix
