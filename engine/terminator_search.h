// Finding the next place where a line may end, with the widest search the
// processor offers: AVX2, SSE2 or eight bytes of a word at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::vatix {

enum class ScanPath { kWordAtATime, kSse2, kAvx2 };
inline constexpr ScanPath kScanPaths[] = {ScanPath::kWordAtATime, ScanPath::kSse2, ScanPath::kAvx2};

// Whether this processor (and its system) runs the path.
bool ScanPathRuns(ScanPath path);

// The path the scan takes: the widest that runs, chosen once; the
// environment variable VATIX_SCAN_PATH ("word", "sse2" or "avx2") may name
// a narrower one, which is how a benchmark measures the others.
ScanPath ChosenScanPath();

// The first place from `from` on, below size, where a line may end, in one
// kind of text; size when there is none.
using FindPlace = size_t (*)(const uint8_t* bytes, size_t from, size_t size);

struct TerminatorSearch {
  FindPlace singleByte;  // the bytes NUL, LF and CR
  FindPlace ascii;       // those, and any byte of 0x80 or above
  FindPlace utf8;        // those, and the leads C0 and E0 of their overlong forms
  FindPlace utf16;       // the units U+0000, LF and CR, at even offsets
};

// The search of a path that runs.
const TerminatorSearch& SearchFor(ScanPath path);

}  // namespace velmora::vatix
