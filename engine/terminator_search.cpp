#include "engine/terminator_search.h"

#include <bit>
#include <cstring>
#include <string_view>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/platform.h"

namespace velmora::vatix {

namespace {

// Bytes tested together: a chunk without a hit is passed in one step.
constexpr size_t kChunk = 64;

uint16_t UnitAt(const uint8_t* bytes) {
  uint16_t unit;
  std::memcpy(&unit, bytes, sizeof unit);
  return unit;
}

// Tests of the bytes (step 1) or UTF-16 units (step 2) of a 64-bit word at
// once. Each sets the high bit of the lanes it finds, exactly up to the
// first one found; above it a borrow may set more, which no caller reads.
template <size_t step>
struct Lanes {
  static constexpr uint64_t kOnes = step == 1 ? 0x0101010101010101 : 0x0001000100010001;
  static constexpr uint64_t kHighBits = kOnes << (8 * step - 1);

  static uint64_t Zero(uint64_t word) { return (word - kOnes) & ~word & kHighBits; }
  static uint64_t Equal(uint64_t word, uint64_t value) { return Zero(word ^ (value * kOnes)); }
  static uint64_t Terminators(uint64_t word) {
    return Zero(word) | Equal(word, u'\n') | Equal(word, u'\r');
  }
};

#if defined(__x86_64__)
#define VATIX_AVX2 __attribute__((target("avx2")))

// The vectors mark candidates, a few more places than are found: every byte
// or unit up to 13 for the 0, LF and CR, so that one or two instructions
// test a vector; each candidate is then tested alone (At). Tabs and the
// other controls below 14 are rare in text.
__m128i BytesUpTo13(__m128i v) {
  return _mm_cmpeq_epi8(_mm_subs_epu8(v, _mm_set1_epi8(13)), _mm_setzero_si128());
}
VATIX_AVX2 __m256i BytesUpTo13(__m256i v) {
  return _mm256_cmpeq_epi8(_mm256_subs_epu8(v, _mm256_set1_epi8(13)), _mm256_setzero_si256());
}
__m128i UnitsUpTo13(__m128i v) {
  return _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(13)), _mm_setzero_si128());
}
VATIX_AVX2 __m256i UnitsUpTo13(__m256i v) {
  return _mm256_cmpeq_epi16(_mm256_subs_epu16(v, _mm256_set1_epi16(13)), _mm256_setzero_si256());
}
// Read as signed, the bytes up to 13 and those of 0x80 or above are the
// ones below 14.
__m128i BytesUpTo13OrHigh(__m128i v) { return _mm_cmplt_epi8(v, _mm_set1_epi8(14)); }
VATIX_AVX2 __m256i BytesUpTo13OrHigh(__m256i v) {
  return _mm256_cmpgt_epi8(_mm256_set1_epi8(14), v);
}
__m128i OverlongLeadHits(__m128i v) {
  return _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(0xDF))), _mm_set1_epi8(char(0xC0)));
}
VATIX_AVX2 __m256i OverlongLeadHits(__m256i v) {
  return _mm256_cmpeq_epi8(_mm256_and_si256(v, _mm256_set1_epi8(char(0xDF))),
                           _mm256_set1_epi8(char(0xC0)));
}
#endif

// The places of one kind of text: At tests one place; Word marks the places
// among 8 bytes exactly, Vector the candidates among 16 or 32.
struct SingleBytePlaces {
  static constexpr size_t kStep = 1;
  static bool At(const uint8_t* p) { return *p == 0 || *p == '\n' || *p == '\r'; }
  static uint64_t Word(uint64_t word) { return Lanes<1>::Terminators(word); }
#if defined(__x86_64__)
  static __m128i Vector(__m128i v) { return BytesUpTo13(v); }
  VATIX_AVX2 static __m256i Vector(__m256i v) { return BytesUpTo13(v); }
#endif
};

struct AsciiPlaces {
  static constexpr size_t kStep = 1;
  static bool At(const uint8_t* p) { return SingleBytePlaces::At(p) || *p >= 0x80; }
  static uint64_t Word(uint64_t word) {
    return Lanes<1>::Terminators(word) | (word & Lanes<1>::kHighBits);
  }
#if defined(__x86_64__)
  static __m128i Vector(__m128i v) { return BytesUpTo13OrHigh(v); }
  VATIX_AVX2 static __m256i Vector(__m256i v) { return BytesUpTo13OrHigh(v); }
#endif
};

struct Utf8Places {
  static constexpr size_t kStep = 1;
  static bool At(const uint8_t* p) { return SingleBytePlaces::At(p) || (*p & 0xDF) == 0xC0; }
  static uint64_t Word(uint64_t word) {
    return Lanes<1>::Terminators(word) | Lanes<1>::Equal(word & 0xDFDFDFDFDFDFDFDF, 0xC0);
  }
#if defined(__x86_64__)
  static __m128i Vector(__m128i v) { return _mm_or_si128(BytesUpTo13(v), OverlongLeadHits(v)); }
  VATIX_AVX2 static __m256i Vector(__m256i v) {
    return _mm256_or_si256(BytesUpTo13(v), OverlongLeadHits(v));
  }
#endif
};

struct Utf16Places {
  static constexpr size_t kStep = 2;
  static bool At(const uint8_t* p) {
    const uint16_t unit = UnitAt(p);
    return unit == 0 || unit == u'\n' || unit == u'\r';
  }
  static uint64_t Word(uint64_t word) { return Lanes<2>::Terminators(word); }
#if defined(__x86_64__)
  static __m128i Vector(__m128i v) { return UnitsUpTo13(v); }
  VATIX_AVX2 static __m256i Vector(__m256i v) { return UnitsUpTo13(v); }
#endif
};

// The offset of the first place in the kChunk bytes at p, or kChunk.
template <typename Places>
size_t FirstInWords(const uint8_t* p) {
  for (size_t k = 0; k < kChunk; k += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, p + k, sizeof word);
    if (const uint64_t found = Places::Word(word)) {
      return k + std::countr_zero(found) / (8 * Places::kStep) * Places::kStep;
    }
  }
  return kChunk;
}

#if defined(__x86_64__)
// The offset of the first candidate of a chunk's mask (a bit a byte) that
// is a place, or kChunk.
template <typename Places>
[[gnu::always_inline]] inline size_t FirstPlace(const uint8_t* p, uint64_t candidates) {
  constexpr uint64_t kUnitBits = (uint64_t(1) << Places::kStep) - 1;
  while (candidates) {
    const size_t at = std::countr_zero(candidates);
    if (Places::At(p + at)) return at;
    candidates &= ~(kUnitBits << at);
  }
  return kChunk;
}

// Most chunks hold no candidate: their vectors are joined and tested with
// one mask before the chunk's mask of every byte is made.
template <typename Places>
size_t FirstInSse2(const uint8_t* p) {
  const auto at = [p](size_t k) {
    return Places::Vector(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)));
  };
  const __m128i a = at(0), b = at(16), c = at(32), d = at(48);
  if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) return kChunk;
  const auto mask = [](__m128i v) { return uint64_t(uint16_t(_mm_movemask_epi8(v))); };
  return FirstPlace<Places>(p, mask(a) | mask(b) << 16 | mask(c) << 32 | mask(d) << 48);
}

template <typename Places>
VATIX_AVX2 size_t FirstInAvx2(const uint8_t* p) {
  const __m256i low = Places::Vector(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
  const __m256i high = Places::Vector(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)));
  if (_mm256_movemask_epi8(_mm256_or_si256(low, high)) == 0) return kChunk;
  const uint64_t found = uint64_t(uint32_t(_mm256_movemask_epi8(low))) |
                         uint64_t(uint32_t(_mm256_movemask_epi8(high))) << 32;
  return FirstPlace<Places>(p, found);
}
#endif

// Whole chunks are tested at once; the few bytes after the last whole
// chunk one place at a time. Inlined into each path's own copy below, so
// that the chunk test is compiled with the instructions of its path.
template <typename Places, size_t (*FirstInChunk)(const uint8_t*)>
[[gnu::always_inline]] inline size_t FindFirst(const uint8_t* bytes, size_t from, size_t size) {
  for (; from + kChunk <= size; from += kChunk) {
    const size_t at = FirstInChunk(bytes + from);
    if (at < kChunk) return from + at;
  }
  while (from + Places::kStep <= size && !Places::At(bytes + from)) from += Places::kStep;
  return from + Places::kStep <= size ? from : size;
}

template <typename Places>
size_t FindInWords(const uint8_t* bytes, size_t from, size_t size) {
  return FindFirst<Places, FirstInWords<Places>>(bytes, from, size);
}
#if defined(__x86_64__)
template <typename Places>
size_t FindWithSse2(const uint8_t* bytes, size_t from, size_t size) {
  return FindFirst<Places, FirstInSse2<Places>>(bytes, from, size);
}
template <typename Places>
VATIX_AVX2 size_t FindWithAvx2(const uint8_t* bytes, size_t from, size_t size) {
  return FindFirst<Places, FirstInAvx2<Places>>(bytes, from, size);
}
#endif

constexpr TerminatorSearch kInWords = {FindInWords<SingleBytePlaces>, FindInWords<AsciiPlaces>,
                                       FindInWords<Utf8Places>, FindInWords<Utf16Places>};
#if defined(__x86_64__)
constexpr TerminatorSearch kWithSse2 = {FindWithSse2<SingleBytePlaces>, FindWithSse2<AsciiPlaces>,
                                        FindWithSse2<Utf8Places>, FindWithSse2<Utf16Places>};
constexpr TerminatorSearch kWithAvx2 = {FindWithAvx2<SingleBytePlaces>, FindWithAvx2<AsciiPlaces>,
                                        FindWithAvx2<Utf8Places>, FindWithAvx2<Utf16Places>};
#endif

}  // namespace

bool ScanPathRuns(ScanPath path) {
#if defined(__x86_64__)
  __builtin_cpu_init();
  return path != ScanPath::kAvx2 || __builtin_cpu_supports("avx2");
#else
  return path == ScanPath::kWordAtATime;
#endif
}

ScanPath ChosenScanPath() {
  static const ScanPath chosen = [] {
    ScanPath widest = ScanPath::kWordAtATime;
    for (const ScanPath path : kScanPaths) {
      if (ScanPathRuns(path)) widest = path;
    }
    char16_t named[8] = {};
    if (Platform().getEnv(u"VATIX_SCAN_PATH", named, 8) == 0) return widest;
    const std::u16string_view name(named);
    const ScanPath asked = name == u"word"   ? ScanPath::kWordAtATime
                           : name == u"sse2" ? ScanPath::kSse2
                                             : widest;
    return ScanPathRuns(asked) && asked < widest ? asked : widest;
  }();
  return chosen;
}

const TerminatorSearch& SearchFor(ScanPath path) {
  switch (path) {
#if defined(__x86_64__)
    case ScanPath::kAvx2:
      return kWithAvx2;
    case ScanPath::kSse2:
      return kWithSse2;
#endif
    default:
      return kInWords;
  }
}

}  // namespace velmora::vatix
