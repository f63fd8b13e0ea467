// The fast line scan against the character-by-character one over any bytes,
// in any encoding and code page, with any line cap: from a file as the pick
// reads it (repeated contents cross the 16 KB blocks and the scan's reads)
// and from memory in pieces of fuzzed sizes. Offsets, counts and ends must
// be identical.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "engine/line_offsets.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_folder.h"
#include "tests/support/char_scan.h"
#include "tests/support/fake_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::vatix;
  static const fuzz::ScratchFolder folder;
  fuzz::FuzzInput input(data, size);
  const int encoding = input.Byte() % 3;
  const int codePageIndex = input.Byte() % kCodePageCount;
  const uint8_t cap = input.Byte();
  const int repeats = 1 + input.Byte() % 64;
  std::vector<size_t> pieces(1 + input.Byte() % 4);
  for (size_t& piece : pieces) piece = 1 + input.Word() % kScanReadSize;
  const std::string body = input.Bytes();
  std::string bytes;
  for (int i = 0; i < repeats; ++i) bytes += body;
  // A small cap, or one the bytes cannot reach: as good as the pick's own
  // and far cheaper to hold.
  const uint32_t capacity =
      cap == 0 ? uint32_t(std::min<size_t>(bytes.size() + 1, kMaxIndexedLines)) : cap % 16;

  test::ResetHost();
  const std::u16string name = folder.Path("scan.txt").u16string();
  folder.Write(folder.Path("scan.txt"), bytes);
  const test::ScanOutcome expected =
      test::CharacterScan(name, encoding, codePageIndex, 0, capacity);
  FUZZ_CHECK(!expected.failed);
  FUZZ_CHECK(test::FastScan(name, encoding, codePageIndex, 0, capacity) == expected);
  FUZZ_CHECK(test::PieceScan(bytes, encoding, codePageIndex, capacity, pieces) == expected);
  FUZZ_CHECK(test::Host().err.empty());
  return 0;
}
