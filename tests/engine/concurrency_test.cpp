// Processes picking from one file at the same time: the Linux store's lock
// makes each read, change and write of the history one step, so no update
// is lost, and a writer killed halfway leaves nothing that outlives the next
// write. (The Windows build keeps the registry's last-writer-wins.)
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/pick_fixture.h"
#include "tests/support/numbered_lines.h"
#include "tests/support/recent_files.h"
#include "tests/support/stored_history.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/store_format.h"

namespace velmora::vatix {
namespace {

constexpr int kProcesses = 8;
constexpr int kPicksEach = 25;
constexpr int kLines = 300;

using test::NumberedLines;
using test::StoredHistory;
using Concurrency = test::PickTest;

TEST_F(Concurrency, EightProcessesLoseNoRecordedPick) {
  const std::u16string name = folder_.Write("sayings.txt", NumberedLines(kLines));

  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    if (pid == 0) {
      int failures = 0;
      for (int i = 0; i < kPicksEach; ++i) failures += Pick(name, 256).result != 0;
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
  EXPECT_EQ(test::RecentFiles(), std::vector<std::u16string>{name});

  const std::string stored = StoreFileText();
  EXPECT_EQ(os::ParseStore(stored).size(), 2u);
  EXPECT_EQ(os::FormatStore(os::ParseStore(stored)), stored);
  std::cout << "concurrency: " << kProcesses << " processes x " << kPicksEach << " picks, "
            << std::set<uint32_t>(history.begin(), history.end()).size()
            << " distinct line numbers kept\n";
}

TEST_F(Concurrency, WritersKilledAtAnyMomentLeaveNothingBehindTheNextWrite) {
  constexpr int kRounds = 30, kWriters = 2;
  const std::u16string name = folder_.Write("sayings.txt", NumberedLines(kLines));
  ASSERT_EQ(Pick(name, 256).result, 0);  // the store's folder is there from now on
  int leftovers = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
      const pid_t pid = fork();
      if (pid == 0) {
        for (;;) Pick(name, 256);
      }
      ASSERT_GT(pid, 0);
      writers.push_back(pid);
    }
    // Each round's kills come a little later, somewhere in a write.
    usleep(useconds_t(300 + round * 331 % 5000));
    for (const pid_t pid : writers) kill(pid, SIGKILL);
    for (const pid_t pid : writers) waitpid(pid, nullptr, 0);
    leftovers = std::max(leftovers, int(StoreLeftovers().size()));
  }
  ASSERT_EQ(Pick(name, 256).result, 0);
  const int left = int(StoreLeftovers().size());
  EXPECT_EQ(left, 0);
  const std::string stored = StoreFileText();
  EXPECT_EQ(os::FormatStore(os::ParseStore(stored)), stored);
  const std::vector<uint32_t> history = StoredHistory(name);
  EXPECT_EQ(std::set<uint32_t>(history.begin(), history.end()).size(), history.size());
  std::cout << "kills: " << kRounds * kWriters << " writers killed, at most " << leftovers
            << " temporary files left before the next write, " << left << " after it\n";
}

}  // namespace
}  // namespace velmora::vatix
