// PickLine over generated sayings files of 1 MiB and 64 MiB in each
// encoding and over a file of short sayings, and the scan of the 64 MiB
// files and of the short sayings on each search path; the figure that
// matters is bytes per second of the scan, which is nearly all of a pick's
// time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "abi/limits.h"
#include "engine/code_pages.h"
#include "engine/line_offsets.h"
#include "engine/pick_line.h"
#include "engine/terminator_search.h"
#include "tests/support/char_scan.h"
#include "tests/support/fake_host.h"

namespace velmora::vatix {
namespace {

enum class Kind { kAscii, kUtf8Sparse, kUtf8Cyrillic, kUtf16, kCodePage1252, kShortLines };

constexpr const char* kLabels[] = {"ASCII",          "UTF-8, 1 line in 8 non-ASCII",
                                   "UTF-8 Cyrillic", "UTF-16LE",
                                   "1252",           "ASCII, short lines"};

constexpr const char* kPathNames[] = {"word at a time", "SSE2", "AVX2"};

constexpr uint64_t kMiB = 1 << 20;

// Lines of some 500 bytes, up to the size: at 64 MiB about 131072 lines, so
// that the file is within the index and scanned whole. Short lines are
// sayings of 5 to 20 words, about 75 bytes, as many as the index holds,
// whatever the size: there the cost of each line counts.
std::string MakeText(Kind kind, uint64_t size) {
  std::string text;
  std::u16string saying;
  if (kind == Kind::kUtf16) {
    text = "\xFF\xFE";
    for (int i = 0; i < 8; ++i) saying += u"Qui va piano va sano e va lontano. ";
    saying += u"\u00A7 Proverbe\r\n";
  }
  static const char* const kWords[] = {"the",  "a",     "of",    "wisdom",  "patience",
                                       "road", "light", "river", "silence", "friend"};
  uint32_t seed = 7;
  const auto draw = [&seed](uint32_t below) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % below;
  };
  for (uint64_t i = 0; kind == Kind::kShortLines ? i < kMaxIndexedLines : text.size() < size; ++i) {
    const std::string number = std::to_string(i);
    switch (kind) {
      case Kind::kAscii:
        for (int k = 0; k < 12; ++k) text += "What is done need not be done again, ";
        text += number + ".\n";
        break;
      case Kind::kUtf8Sparse:
        for (int k = 0; k < 12; ++k) {
          text += i % 8 ? "Ce qui est fait n'est plus a faire, "
                        : "Ce qui est fait n\u2019est plus \u00E0 faire, ";
        }
        text += number + ".\n";
        break;
      case Kind::kUtf8Cyrillic:
        for (int k = 0; k < 9; ++k)
          text +=
              "\u0422\u0438\u0448\u0435 \u0435\u0434\u0435\u0448\u044C \u2014 "
              "\u0434\u0430\u043B\u044C\u0448\u0435 \u0431\u0443\u0434\u0435\u0448\u044C. ";
        text += number + ".\n";
        break;
      case Kind::kUtf16:
        for (const char16_t c : saying) {
          text += char(c & 0xFF);
          text += char(c >> 8);
        }
        break;
      case Kind::kShortLines:
        for (uint32_t k = 0, words = 5 + draw(16); k < words; ++k) {
          text += kWords[draw(std::size(kWords))];
          text += k + 1 < words ? " " : ".\n";
        }
        break;
      case Kind::kCodePage1252:
        for (int k = 0; k < 12; ++k) text += "Ce qui est fait n'est plus \xE0 faire, ";
        text += number + ".\r\n";
        break;
    }
  }
  return text;
}

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "vatix-bench";
    std::filesystem::create_directories(path);
    setenv("XDG_STATE_HOME", path.c_str(), 1);
    return path;
  }();
  return folder;
}

struct SayingsFile {
  std::u16string name;
  uint64_t size = 0;
};

// The file of this kind and size, written on first use.
const SayingsFile& FileFor(Kind kind, uint64_t size) {
  static std::map<std::pair<Kind, uint64_t>, SayingsFile> files;
  SayingsFile& file = files[{kind, size}];
  if (file.name.empty()) {
    const auto path =
        Folder() / ("sayings-" + std::to_string(int(kind)) + "-" + std::to_string(size) + ".txt");
    const std::string text = MakeText(kind, size);
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    file = {path.u16string(), text.size()};
  }
  return file;
}

void BM_PickLine(benchmark::State& state) {
  const Kind kind = Kind(state.range(0));
  const SayingsFile& file = FileFor(kind, uint64_t(state.range(1)) * kMiB);
  std::vector<char16_t> line(MAX_ARG_LEN);
  test::ResetHost();
  for (auto _ : state) {
    const int result = PickLine(
        {.fileName = file.name.c_str(), .line = line.data(), .codePageIndex = CodePageIndex(1252)});
    if (result != 0) state.SkipWithError("the pick failed");
    benchmark::DoNotOptimize(line.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * file.size));
  state.SetLabel(kLabels[int(kind)]);
}

// The scan alone, on each search path this processor runs.
void BM_Scan(benchmark::State& state) {
  const Kind kind = Kind(state.range(0));
  const ScanPath path = ScanPath(state.range(1));
  if (!ScanPathRuns(path)) {
    state.SkipWithError("the processor does not run this path");
    return;
  }
  const SayingsFile& file = FileFor(kind, 64 * kMiB);
  test::ResetHost();
  for (auto _ : state) {
    const test::ScanOutcome outcome =
        test::FastScan(file.name, std::nullopt, CodePageIndex(1252), 0, kMaxIndexedLines, path);
    if (outcome.failed) state.SkipWithError("the scan failed");
    benchmark::DoNotOptimize(outcome.lines.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * file.size));
  state.SetLabel(std::string(kLabels[int(kind)]) + ", " + kPathNames[int(path)]);
}

BENCHMARK(BM_Scan)
    ->ArgsProduct({{int(Kind::kAscii), int(Kind::kUtf8Sparse), int(Kind::kUtf8Cyrillic),
                    int(Kind::kUtf16), int(Kind::kCodePage1252), int(Kind::kShortLines)},
                   {int(ScanPath::kWordAtATime), int(ScanPath::kSse2), int(ScanPath::kAvx2)}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PickLine)
    ->ArgsProduct({{int(Kind::kAscii), int(Kind::kUtf8Sparse), int(Kind::kUtf8Cyrillic),
                    int(Kind::kUtf16), int(Kind::kCodePage1252)},
                   {1, 64}})
    ->Args({int(Kind::kShortLines), 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::vatix

BENCHMARK_MAIN();
