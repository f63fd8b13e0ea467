// What the line pick tests share: a folder of their own (which natively
// also holds the per-user store), the test seam and the host.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/history_store.h"
#include "engine/pick_line.h"
#include "platform/utf.h"
#include "plugin/abi/limits.h"
#include "tests/support/fake_host.h"
#include "tests/support/fault_platform.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix::test {

inline constexpr char16_t kPrefix[] = u"Vatix plugin: ";

struct Picked {
  int result;
  std::u16string line;
};

class PickTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetHost();
    Host().variables = {{u"%_batch", u"0"}};
  }

  // A pick into a fresh line buffer that holds "untouched" beforehand.
  Picked Pick(const std::u16string& name, int32_t n = 10, int biased = 0, int record = 1,
              uint32_t lineNumber = kNoLineNumber, int codePageIndex = 0) {
    std::vector<char16_t> line(MAX_ARG_LEN, u'#');
    Copy16(line.data(), line.size(), u"untouched");
    const int result =
        PickLine(name.c_str(), line.data(), n, biased, record, lineNumber, codePageIndex);
    return {result, line.data()};
  }
  Picked PickNumber(const std::u16string& name, uint32_t lineNumber, int codePageIndex = 0) {
    return Pick(name, 0, 0, 1, lineNumber, codePageIndex);
  }

  // A file of lines "saying 0", "saying 1" and so on.
  static std::string NumberedLines(uint32_t count) {
    std::string text;
    for (uint32_t i = 0; i < count; ++i) text += "saying " + std::to_string(i) + "\n";
    return text;
  }

  // The source value that makes a uniform draw below count give rank.
  static uint32_t ValueForRank(uint32_t rank, uint32_t count) {
    return uint32_t(((uint64_t(rank) << 32) + count - 1) / count);
  }

  // The history the store keeps for a file, newest first.
  static std::vector<uint32_t> StoredHistory(const std::u16string& name) {
    const UniqueStore key = OpenHistoryKey();
    HistoryList list;
    LoadHistory(key.get(), name.c_str(), list);
    std::vector<uint32_t> entries;
    for (const uint32_t entry : list) {
      if (entry == kEmptySlot) break;
      entries.push_back(entry);
    }
    return entries;
  }
  static void StoreHistory(const std::u16string& name, const std::vector<uint32_t>& entries) {
    const UniqueStore key = OpenHistoryKey();
    ASSERT_TRUE(key) << "the per-user store is unavailable";
    ASSERT_EQ(Platform().storeSet(key.get(), name.c_str(), kStoreBinary, entries.data(),
                                  uint32_t(entries.size() * sizeof(uint32_t))),
              kStoreOk);
  }

  // The entries of the recent-files list; none when it is missing or not a
  // list.
  static std::vector<std::u16string> RecentFiles() {
    const UniqueStore key = OpenHistoryKey();
    std::vector<std::u16string> entries;
    uint32_t type = 0, size = 0;
    if (!key || Platform().storeQuery(key.get(), u"Files MRU", &type, nullptr, &size) != kStoreOk ||
        type != kStoreMultiString) {
      return entries;
    }
    std::u16string data(size / 2, u'\0');
    Platform().storeQuery(key.get(), u"Files MRU", &type, data.data(), &size);
    for (size_t start = 0; start < data.size() && data[start] != 0;) {
      const size_t end = data.find(u'\0', start);
      entries.push_back(data.substr(start, end - start));
      start = end + 1;
    }
    return entries;
  }

#ifndef _WIN32
  // The bytes of the Linux store's file.
  std::string StoreFileText() const { return folder_.Read("vatix/registry.reg"); }
#endif

  TempFolder folder_;
  FaultPlatform platform_;
};

}  // namespace velmora::vatix::test
