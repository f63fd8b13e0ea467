// The fast line scan against the character-by-character one over any bytes,
// on each search path, in any encoding and code page or in the one
// detected, with any line cap:
// from a file as the pick reads it (repeated contents cross the 16 KB
// blocks and the scan's reads, four-byte UTF-8 among them; an ASCII lead
// moves the first non-ASCII byte up to or past them, and without one it
// stands in the first block) and from memory in pieces of fuzzed sizes.
// Offsets, counts, ends and encodings must be identical.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "engine/detect_encoding.h"
#include "engine/line_offsets.h"
#include "engine/terminator_search.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_folder.h"
#include "tests/support/char_scan.h"
#include "tests/support/fake_host.h"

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
  FUZZ_CHECK(test::Host().err.empty());
  return 0;
}
