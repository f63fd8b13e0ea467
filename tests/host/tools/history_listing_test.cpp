/*
 * Tests the forgetting tools against a store whose operations FaultPlatform can make fail. Each
 * case first writes a history through OpenHistoryKey, StoreHistory and CloseHistoryKey, then arms
 * a fault on one store operation. It then runs the tool with a sink that collects its messages,
 * and disarms the fault. The tests check the tool's status, its messages and which histories
 * remain.
 */
#include "host/tools/history_listing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/history_store.h"
#include "tests/support/fault_platform.h"
#include "tests/support/stored_history.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

using test::Op;

// Passed to Fail to disarm a fault after the tool returns, so the next row's seeding is not hit by
// it.
constexpr int kNever = 1 << 30;

TEST(HistoryListingTest, ChangeThatCannotBeMadeOrWrittenIsAFailure) {
  test::TempFolder folder;  // natively, the store's folder too
  test::FaultPlatform platform;
  const std::u16string name = folder.Write("sayings.txt", "one\n");
  struct Row {
    const char* what;
    std::function<int(const HostReport&)> tool;
    Op failing;
  };
  const Row rows[] = {
      {"--forget, its write", [&](const HostReport& r) { return ForgetHistory(name, r); },
       Op::kStoreClose},
      {"--forget, its deletion", [&](const HostReport& r) { return ForgetHistory(name, r); },
       Op::kStoreDelete},
      {"--forget-all, its write", [](const HostReport& r) { return ForgetAllHistories(r); },
       Op::kStoreClose},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    {
      // The store is seeded again for every row, since the previous row's tool may already have
      // removed the history. The key is closed before the tool runs.
      UniqueStore key = OpenHistoryKey();
      ASSERT_TRUE(test::StoreHistory(key.get(), name, {3}));
      ASSERT_EQ(CloseHistoryKey(std::move(key)), kStoreOk);
    }
    // A precondition: the seeded history must be readable before the fault is armed.
    ASSERT_EQ(test::StoredHistory(name), std::vector<uint32_t>{3});
    std::vector<std::u16string> messages;
    platform.Fail(row.failing, 0);
    const int status = row.tool([&](std::u16string_view m) { messages.emplace_back(m); });
    // Disarming has to come before the next row's seeding, which uses the same store operations.
    platform.Fail(row.failing, kNever);
    // Whichever step fails, a failed write or delete gives status 2 and exactly one message.
    EXPECT_EQ(status, 2);
    EXPECT_EQ(messages, std::vector<std::u16string>{u"cannot write the history store"});
  }
}

TEST(HistoryListingTest, ForgettingAllPassesOverAValueNamedWithANull) {
  // Such a value (the registry's) cannot be deleted by its name cut short;
  // the histories after it are still forgotten.
  test::TempFolder folder;  // natively, the store's folder too
  test::FaultPlatform platform;
  const std::u16string first = folder.Write("first.txt", "one\n");
  const std::u16string second = folder.Write("second.txt", "two\n");
  {
    UniqueStore key = OpenHistoryKey();
    ASSERT_TRUE(test::EmptyHistoryKey(key.get()));
    ASSERT_TRUE(test::StoreHistory(key.get(), first, {3}));
    ASSERT_TRUE(test::StoreHistory(key.get(), second, {4}));
    ASSERT_EQ(CloseHistoryKey(std::move(key)), kStoreOk);
  }
  // The enumeration is made to report a name that holds a null. The tool must still return 0 and
  // send no message.
  platform.Fail(Op::kStoreEnum, 1, kStoreNameHoldsNull);
  std::vector<std::u16string> messages;
  EXPECT_EQ(ForgetAllHistories([&](std::u16string_view m) { messages.emplace_back(m); }), 0);
  platform.Fail(Op::kStoreEnum, kNever);
  EXPECT_EQ(messages, std::vector<std::u16string>{});
  // The value the enumeration named first stays; the other is gone.
  const size_t left = test::StoredHistory(first).size() + test::StoredHistory(second).size();
  // Exactly one of the two histories remains: the value reported with the null is kept and the
  // other is forgotten.
  EXPECT_EQ(left, 1u);
}

}  // namespace
}  // namespace velmora::vatix
