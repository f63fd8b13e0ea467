// Processes picking from one file at the same time: the Linux store's lock
// makes each read, change and write of the history one step, so no update
// is lost, and a writer killed halfway leaves only its temporary file, which
// a later write removes once it is old. (The Windows build's lock is tried
// with whole processes under Wine, by tests/scripts/host_concurrent_picks.sh.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/posix/store_export.h"
#include "tests/engine/pick_fixture.h"
#include "tests/support/numbered_lines.h"
#include "tests/support/recent_files.h"
#include "tests/support/stored_history.h"

namespace velmora::vatix {
namespace {

constexpr int kProcesses = 8;
constexpr int kPicksEach = 25;
constexpr int kLines = 300;

using test::NumberedLines;
using test::StoredHistory;
using Concurrency = test::PickTest;
using namespace std::chrono_literals;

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
  EXPECT_EQ(os::ParseStore(stored).values.size(), 2u);
  EXPECT_EQ(os::FormatStore(os::ParseStore(stored)), stored);
  std::cout << "concurrency: " << kProcesses << " processes x " << kPicksEach << " picks, "
            << std::set<uint32_t>(history.begin(), history.end()).size()
            << " distinct line numbers kept\n";
}

TEST_F(Concurrency, WritersKilledAtAnyMomentLeaveOnlyTheirOwnTemporaryFiles) {
  constexpr int kRounds = 30, kWriters = 2;
  const std::u16string name = folder_.Write("sayings.txt", NumberedLines(kLines));
  // What is not a writer's: a store that cannot be read, which the first
  // write keeps aside, and a user's copies beside the store.
  std::filesystem::create_directories(folder_.Path("vatix"));
  const std::string unreadable = "not a registry export";
  folder_.Write("vatix/registry.reg", unreadable);
  const std::map<std::string, std::string> users = {{"registry.reg.backup", "a copy"},
                                                    {"registry.reg.old123", "another"},
                                                    {"registry.reg.tmp-mine", "not six"},
                                                    {"registry.reg.AB12cd", "looks made"}};
  for (const auto& [file, text] : users) folder_.Write("vatix/" + file, text);
  ASSERT_EQ(Pick(name, 256).result, 0);

  // Tells the files of the store's folder apart; fails on any other.
  struct Sorted {
    int temporary = 0;
    std::vector<std::string> keptAside;  // their texts
    std::map<std::string, std::string> others;
  };
  const auto sort = [&] {
    Sorted sorted;
    for (const std::string& file : StoreLeftovers()) {
      const std::string text = folder_.Read("vatix/" + file);
      if (file.starts_with("registry.reg.tmp-") && file.size() == 23) {
        ++sorted.temporary;
      } else if (file.starts_with("registry.reg.unreadable-")) {
        sorted.keptAside.push_back(text);
      } else {
        sorted.others[file] = text;
      }
    }
    return sorted;
  };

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
    const Sorted sorted = sort();
    ASSERT_EQ(sorted.others, users) << "a user's file changed, or another file appeared";
    ASSERT_EQ(sorted.keptAside, std::vector<std::string>{unreadable});
    leftovers = std::max(leftovers, sorted.temporary);
  }
  // A killed writer's temporary file is removed once no live writer could
  // still be writing it.
  ASSERT_EQ(Pick(name, 256).result, 0);
  const int young = sort().temporary;
  for (const std::string& file : StoreLeftovers()) {
    std::filesystem::last_write_time(folder_.Path("vatix/" + file),
                                     std::filesystem::file_time_type::clock::now() - 1h);
  }
  ASSERT_EQ(Pick(name, 256).result, 0);
  const Sorted after = sort();
  EXPECT_EQ(after.temporary, 0);
  EXPECT_EQ(after.others, users);
  EXPECT_EQ(after.keptAside, std::vector<std::string>{unreadable});
  const std::string stored = StoreFileText();
  EXPECT_EQ(os::FormatStore(os::ParseStore(stored)), stored);
  const std::vector<uint32_t> history = StoredHistory(name);
  EXPECT_EQ(std::set<uint32_t>(history.begin(), history.end()).size(), history.size());
  std::cout << "kills: " << kRounds * kWriters << " writers killed, at most " << leftovers
            << " temporary files left at once, " << young << " kept while young, "
            << after.temporary << " once old\n";
}

}  // namespace
}  // namespace velmora::vatix
