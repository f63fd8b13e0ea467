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
      UniqueStore key = OpenHistoryKey();
      ASSERT_TRUE(test::StoreHistory(key.get(), name, {3}));
      ASSERT_EQ(CloseHistoryKey(std::move(key)), kStoreOk);
    }
    ASSERT_EQ(test::StoredHistory(name), std::vector<uint32_t>{3});
    std::vector<std::u16string> messages;
    platform.Fail(row.failing, 0);
    const int status = row.tool([&](std::u16string_view m) { messages.emplace_back(m); });
    platform.Fail(row.failing, kNever);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(messages, std::vector<std::u16string>{u"cannot write the history store"});
  }
}

}  // namespace
}  // namespace velmora::vatix
