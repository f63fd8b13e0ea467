// The fast line scan against the character-by-character one over any bytes,
// on each search path, in any encoding and code page or in the one
// detected, with any line cap:
// from a file as the pick reads it (repeated contents cross the 16 KB
// blocks and the scan's reads, four-byte UTF-8 among them; an ASCII lead
// moves the first non-ASCII byte up to or past them, and without one it
// stands in the first block) and from memory in pieces of fuzzed sizes.
// Offsets, counts, ends and encodings must be identical.
// The copy of standard input, bounded as it is read in pieces of those
// sizes, must hold every line that the pick's scan indexes, whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "engine/detect_encoding.h"
#include "engine/input_bound.h"
#include "engine/line_offsets.h"
#include "engine/terminator_search.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_folder.h"
#include "platform/platform.h"
#include "tests/support/char_scan.h"
#include "tests/support/fake_host.h"

namespace velmora::vatix::fuzz {
namespace {

// What the copy of standard input keeps of bytes that come in pieces of the
// given sizes in turn (the last size repeats), as reads return them.
std::string BoundedCopy(const std::string& bytes, uint32_t lineLimit,
                        const std::vector<size_t>& pieces) {
  InputBound bound(kInputByteLimit, lineLimit);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  std::string kept;
  bool last = false;
  for (size_t k = 0, at = 0; at < bytes.size() && !last; ++k) {
    const size_t size =
        std::min({pieces[std::min(k, pieces.size() - 1)], kInputReadSize, bytes.size() - at});
    const size_t taken = bound.Take(data + at, size, &last);
    FUZZ_CHECK(taken == size || last);
    kept.append(bytes, at, taken);
    at += size;
  }
  FUZZ_CHECK(!bound.exceeded());
  return kept;
}

}  // namespace
}  // namespace velmora::vatix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::vatix;
  static const fuzz::ScratchFolder folder;
  fuzz::FuzzInput input(data, size);
  // 3: detected as the pick detects it, after an ASCII lead that may end
  // past the first block or a read of the scan's.
  const int choice = input.Byte() % 4;
  const int codePageIndex = input.Byte() % kCodePageCount;
  // Each path this processor runs, in turn.
  const ScanPath asked = kScanPaths[input.Byte() % std::size(kScanPaths)];
  const ScanPath path = ScanPathRuns(asked) ? asked : ChosenScanPath();
  const uint8_t cap = input.Byte();
  const int repeats = 1 + input.Byte() % 64;
  std::vector<size_t> pieces(1 + input.Byte() % 4);
  for (size_t& piece : pieces) piece = 1 + input.Word() % kScanReadSize;
  const size_t leads[] = {0, kBlockSize, kScanReadSize, kBlockSize + kScanReadSize};
  const size_t leadEnd = choice == 3 ? leads[input.Byte() % 4] : 0;
  const size_t lead = leadEnd - std::min<size_t>(leadEnd, input.Byte() % 8);
  const std::string body = input.Bytes();
  std::string bytes;
  while (bytes.size() < lead) bytes += "some words\n \n";
  bytes.resize(lead);
  for (int i = 0; i < repeats; ++i) bytes += body;
  const DetectedEncoding detected =
      choice == 3 ? test::ExpectedEncoding(bytes) : DetectedEncoding{choice, 0};
  // A small cap, or one the bytes cannot reach: as good as the pick's own
  // and far cheaper to hold.
  const uint32_t capacity =
      cap == 0 ? uint32_t(std::min<size_t>(bytes.size() + 1, kMaxIndexedLines)) : cap % 16;

  test::ResetHost();
  const std::u16string name = folder.Path("scan.txt").u16string();
  folder.Write(folder.Path("scan.txt"), bytes);
  const test::ScanOutcome expected =
      choice == 3 ? test::DetectedCharacterScan(name, bytes, codePageIndex, capacity)
                  : test::CharacterScan(name, choice, codePageIndex, 0, capacity);
  FUZZ_CHECK(!expected.failed);
  const std::optional<int> given = choice == 3 ? std::nullopt : std::optional<int>(choice);
  FUZZ_CHECK(test::FastScan(name, given, codePageIndex, 0, capacity, path) == expected);
  // In memory the scan starts at the first byte, so only text without a
  // mark is fed there.
  if (detected.startOffset == 0) {
    const bool awaits = choice == 3 && detected.awaitsNonAscii;
    const int from = awaits ? kSingleByte : detected.encoding;
    FUZZ_CHECK(test::PieceScan(bytes, from, codePageIndex, capacity, pieces, awaits, path) ==
               expected);
  }
  // The pick detects the encoding, whatever the scans above were given.
  const test::ScanOutcome picked =
      choice == 3 ? expected : test::DetectedCharacterScan(name, bytes, codePageIndex, capacity);
  const std::string copied = fuzz::BoundedCopy(bytes, capacity, pieces);
  const std::u16string copyName = folder.Path("copy.txt").u16string();
  folder.Write(folder.Path("copy.txt"), copied);
  const test::ScanOutcome fromCopy =
      test::DetectedCharacterScan(copyName, copied, codePageIndex, capacity);
  FUZZ_CHECK(fromCopy.lines == picked.lines);
  if (!picked.lines.empty()) {
    const uint64_t lastLine = picked.lines.back();
    FUZZ_CHECK(test::LineText(copyName, fromCopy.encoding, codePageIndex, lastLine) ==
               test::LineText(name, picked.encoding, codePageIndex, lastLine));
  }
  FUZZ_CHECK(test::Host().err.empty());
  return 0;
}
