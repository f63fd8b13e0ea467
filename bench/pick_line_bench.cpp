// PickLine over generated sayings files of 1 MiB and 64 MiB in each
// encoding; the figure that matters is bytes per second of the scan.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/code_pages.h"
#include "engine/pick_line.h"
#include "plugin/limits.h"
#include "tests/support/fake_host.h"

namespace velmora::vatix {
namespace {

enum class Kind { kSingleByte, kUtf8, kUtf16 };

constexpr uint64_t kMiB = 1 << 20;

// Lines of some 600 bytes in the kind's characters, up to the size: few
// enough that even 64 MiB stays within the index and is scanned whole.
std::string MakeText(Kind kind, uint64_t size) {
  std::string text;
  std::u16string saying;
  if (kind == Kind::kUtf16) {
    text = "\xFF\xFE";
    for (int i = 0; i < 8; ++i) saying += u"Тише едешь — дальше будешь. ";
    saying += u"§ Proverb\r\n";
  }
  for (uint64_t i = 0; text.size() < size; ++i) {
    const std::string number = std::to_string(i);
    switch (kind) {
      case Kind::kSingleByte:
        for (int i = 0; i < 12; ++i) text += "Ce qui est fait n'est plus \xE0 faire, ";
        text += number + ".\r\n";
        break;
      case Kind::kUtf8:
        for (int i = 0; i < 14; ++i)
          text += "Ce qui est fait n\u2019est plus \u00E0 faire, ";
        text += number + ".\n";
        break;
      case Kind::kUtf16:
        for (const char16_t c : saying) {
          text += char(c & 0xFF);
          text += char(c >> 8);
        }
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

// The file of this kind and size, written on first use.
std::u16string FileFor(Kind kind, uint64_t size) {
  static std::map<std::pair<Kind, uint64_t>, std::u16string> files;
  auto& name = files[{kind, size}];
  if (name.empty()) {
    const auto path =
        Folder() / ("sayings-" + std::to_string(int(kind)) + "-" + std::to_string(size) + ".txt");
    const std::string text = MakeText(kind, size);
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    name = path.u16string();
  }
  return name;
}

void BM_PickLine(benchmark::State& state) {
  const Kind kind = Kind(state.range(0));
  const uint64_t size = uint64_t(state.range(1)) * kMiB;
  const std::u16string name = FileFor(kind, size);
  std::vector<char16_t> line(MAX_ARG_LEN);
  test::ResetHost();
  for (auto _ : state) {
    const int result =
        PickLine(name.c_str(), line.data(), 10, 0, 0, kNoLineNumber, CodePageIndex(1252));
    if (result != 0) state.SkipWithError("the pick failed");
    benchmark::DoNotOptimize(line.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * size));
  state.SetLabel(kind == Kind::kSingleByte ? "1252" : kind == Kind::kUtf8 ? "UTF-8" : "UTF-16");
}

BENCHMARK(BM_PickLine)
    ->ArgsProduct({{int(Kind::kSingleByte), int(Kind::kUtf8), int(Kind::kUtf16)}, {1, 64}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::vatix

BENCHMARK_MAIN();
