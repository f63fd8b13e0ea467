// Processes picking from one file at the same time: the Linux store's lock
// makes each read, change and write of the history one step, so no update
// is lost. (The Windows build keeps the registry's last-writer-wins.)
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/pick_fixture.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/posix/store_format.h"
#endif

namespace velmora::vatix {
namespace {

#ifndef _WIN32

constexpr int kProcesses = 8;
constexpr int kPicksEach = 25;
constexpr int kLines = 300;

// The entries of the "Files MRU" value.
std::vector<std::u16string> RecentFiles() {
  const UniqueStore key = OpenHistoryKey();
  uint32_t type = 0, size = 0;
  std::vector<std::u16string> entries;
  if (Platform().storeQuery(key.get(), u"Files MRU", &type, nullptr, &size) != kStoreOk) {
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

using Concurrency = test::PickTest;

TEST_F(Concurrency, EightProcessesLoseNoRecordedPick) {
  std::string text;
  for (int i = 0; i < kLines; ++i) text += "saying " + std::to_string(i) + "\n";
  const std::u16string name = folder_.Write("sayings.txt", text);

  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<char16_t> line(MAX_ARG_LEN);
      int failures = 0;
      for (int i = 0; i < kPicksEach; ++i) {
        failures += PickLine(name.c_str(), line.data(), 256, 0, 1, kNoLineNumber, 0) != 0;
      }
      _exit(failures);
    }
    ASSERT_GT(pid, 0);
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a pick failed";
  }

  // Every pick avoided the ones before it, so the picks are all there and
  // all different exactly when none overwrote another.
  const std::vector<uint32_t> history = StoredHistory(name);
  EXPECT_EQ(history.size(), size_t(kProcesses * kPicksEach));
  EXPECT_EQ(std::set<uint32_t>(history.begin(), history.end()).size(),
            size_t(kProcesses * kPicksEach));
  EXPECT_TRUE(std::all_of(history.begin(), history.end(),
                          [](uint32_t line) { return line < uint32_t(kLines); }));
  EXPECT_EQ(RecentFiles(), std::vector<std::u16string>{name});

  std::ifstream in(folder_.Path("vatix/registry.reg"), std::ios::binary);
  std::ostringstream stored;
  stored << in.rdbuf();
  EXPECT_EQ(os::ParseStore(stored.str()).size(), 2u);
  EXPECT_EQ(os::FormatStore(os::ParseStore(stored.str())), stored.str());
  std::cout << "concurrency: " << kProcesses << " processes x " << kPicksEach << " picks, "
            << std::set<uint32_t>(history.begin(), history.end()).size()
            << " distinct line numbers kept\n";
}

#endif

}  // namespace
}  // namespace velmora::vatix
