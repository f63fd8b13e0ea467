#include "engine/terminator_search.h"

#include <string_view>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/platform.h"
#include "platform/processor.h"

namespace velmora::vatix {

namespace {

// Tests of the bytes (step 1) or UTF-16 units (step 2) of a 64-bit word at
// once; each but MayEnd sets the high bit of exactly the lanes it finds.
template <size_t step>
struct Lanes {
  static constexpr uint64_t kOnes = step == 1 ? 0x0101010101010101 : 0x0001000100010001;
  static constexpr uint64_t kHighBits = kOnes << (8 * step - 1);
  static constexpr uint64_t kLowBits = ~kHighBits;

  // A lane's low bits carry into its high bit unless they are all zero.
  static uint64_t Zero(uint64_t word) {
    return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
  }
  static uint64_t Equal(uint64_t word, uint64_t value) { return Zero(word ^ (value * kOnes)); }
  static uint64_t Terminators(uint64_t word) {
    return Zero(word) | Equal(word, u'\n') | Equal(word, u'\r');
  }
  // Not zero when a lane is below 14, where NUL, LF and CR are: a quick
  // test, exact only up to the first lane it finds.
  static uint64_t MayEnd(uint64_t word) { return (word - 14 * kOnes) & ~word & kHighBits; }
};

// Bit k for each byte k of a word whose high bit is set (and no other bit
// is): the multiplication gathers the eight bits into the top byte.
uint64_t ByteBits(uint64_t highBits) { return ((highBits >> 7) * 0x0102040810204080) >> 56; }

// The bit of a UTF-16 unit's first byte stands for the unit: the vectors
// mark both of its bytes, and the bits of the second are dropped.
constexpr uint64_t kFirstBytes = 0x5555555555555555;

#if defined(__x86_64__)
#define VATIX_AVX2 __attribute__((target("avx2")))

__m128i BytesEqual(__m128i v, char value) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(value)); }
__m128i Terminators(__m128i v) {
  return _mm_or_si128(_mm_or_si128(BytesEqual(v, 0), BytesEqual(v, '\n')), BytesEqual(v, '\r'));
}
// A byte is NUL, LF or CR when it equals the entry of its low four bits in
// this table; bytes of 0x80 or above look up 0, which they are not.
VATIX_AVX2 __m256i Terminators(__m256i v) {
  const __m256i table =
      _mm256_setr_epi8(0, -1, -1, -1, -1, -1, -1, -1, -1, -1, '\n', -1, -1, '\r', -1, -1, 0, -1, -1,
                       -1, -1, -1, -1, -1, -1, -1, '\n', -1, -1, '\r', -1, -1);
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, v), v);
}
// The bytes or units up to 13: a test of two instructions that passes
// most blocks of a long line, before the exact one of more.
__m128i BytesUpTo13(__m128i v) {
  return _mm_cmpeq_epi8(_mm_subs_epu8(v, _mm_set1_epi8(13)), _mm_setzero_si128());
}
__m128i UnitsUpTo13(__m128i v) {
  return _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(13)), _mm_setzero_si128());
}
__m128i OverlongLeads(__m128i v) {
  return BytesEqual(_mm_and_si128(v, _mm_set1_epi8(char(0xDF))), char(0xC0));
}
VATIX_AVX2 __m256i OverlongLeads(__m256i v) {
  return _mm256_cmpeq_epi8(_mm256_and_si256(v, _mm256_set1_epi8(char(0xDF))),
                           _mm256_set1_epi8(char(0xC0)));
}
#endif

// The places of one kind of text among 8 bytes (Word), 16 (Sse2) or 32
// (Avx2), exactly: a bit a byte. movemask takes each byte's high bit, which
// also marks the bytes of 0x80 and above. WordMayHold and Sse2MayHold are
// the quicker tests: not zero when the word or vector may hold a place.
struct SingleBytePlaces {
  static uint64_t Word(uint64_t word) { return ByteBits(Lanes<1>::Terminators(word)); }
  static uint64_t WordMayHold(uint64_t word) { return Lanes<1>::MayEnd(word); }
#if defined(__x86_64__)
  static __m128i Sse2MayHold(__m128i v) { return BytesUpTo13(v); }
  static uint32_t Sse2(__m128i v) { return uint32_t(_mm_movemask_epi8(Terminators(v))); }
  VATIX_AVX2 static uint32_t Avx2(__m256i v) {
    return uint32_t(_mm256_movemask_epi8(Terminators(v)));
  }
#endif
};

struct AsciiPlaces {
  static uint64_t Word(uint64_t word) {
    return ByteBits(Lanes<1>::Terminators(word) | (word & Lanes<1>::kHighBits));
  }
  static uint64_t WordMayHold(uint64_t word) {
    return Lanes<1>::MayEnd(word) | (word & Lanes<1>::kHighBits);
  }
#if defined(__x86_64__)
  // Read as signed, the bytes up to 13 and those of 0x80 or above are the
  // ones below 14.
  static __m128i Sse2MayHold(__m128i v) { return _mm_cmplt_epi8(v, _mm_set1_epi8(14)); }
  static uint32_t Sse2(__m128i v) {
    return uint32_t(_mm_movemask_epi8(_mm_or_si128(Terminators(v), v)));
  }
  VATIX_AVX2 static uint32_t Avx2(__m256i v) {
    return uint32_t(_mm256_movemask_epi8(_mm256_or_si256(Terminators(v), v)));
  }
#endif
};

struct Utf8Places {
  static uint64_t OverlongLeadBytes(uint64_t word) {
    return Lanes<1>::Equal(word & 0xDFDFDFDFDFDFDFDF, 0xC0);
  }
  static uint64_t Word(uint64_t word) {
    return ByteBits(Lanes<1>::Terminators(word) | OverlongLeadBytes(word));
  }
  static uint64_t WordMayHold(uint64_t word) {
    return Lanes<1>::MayEnd(word) | OverlongLeadBytes(word);
  }
#if defined(__x86_64__)
  static __m128i Sse2MayHold(__m128i v) { return _mm_or_si128(BytesUpTo13(v), OverlongLeads(v)); }
  static uint32_t Sse2(__m128i v) {
    return uint32_t(_mm_movemask_epi8(_mm_or_si128(Terminators(v), OverlongLeads(v))));
  }
  VATIX_AVX2 static uint32_t Avx2(__m256i v) {
    return uint32_t(_mm256_movemask_epi8(_mm256_or_si256(Terminators(v), OverlongLeads(v))));
  }
#endif
};

struct Utf16Places {
  static uint64_t Word(uint64_t word) { return ByteBits(Lanes<2>::Terminators(word) >> 8); }
  static uint64_t WordMayHold(uint64_t word) { return Lanes<2>::MayEnd(word); }
#if defined(__x86_64__)
  static __m128i Sse2MayHold(__m128i v) { return UnitsUpTo13(v); }
  static uint32_t Sse2(__m128i v) {
    const __m128i units = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, _mm_setzero_si128()),
                                                    _mm_cmpeq_epi16(v, _mm_set1_epi16('\n'))),
                                       _mm_cmpeq_epi16(v, _mm_set1_epi16('\r')));
    return uint32_t(_mm_movemask_epi8(units)) & uint32_t(kFirstBytes);
  }
  VATIX_AVX2 static uint32_t Avx2(__m256i v) {
    const __m256i units =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi16(v, _mm256_setzero_si256()),
                                        _mm256_cmpeq_epi16(v, _mm256_set1_epi16('\n'))),
                        _mm256_cmpeq_epi16(v, _mm256_set1_epi16('\r')));
    return uint32_t(_mm256_movemask_epi8(units)) & uint32_t(kFirstBytes);
  }
#endif
};

template <typename Places>
uint64_t ClassifyInWords(const uint8_t* block) {
  uint64_t places = 0;
  for (size_t k = 0; k < kClassifiedBytes; k += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, block + k, sizeof word);
    places |= Places::Word(word) << k;
  }
  return places;
}

template <typename Places>
bool MayHoldInWords(const uint8_t* block) {
  uint64_t may = 0;
  for (size_t k = 0; k < kClassifiedBytes; k += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, block + k, sizeof word);
    may |= Places::WordMayHold(word);
  }
  return may != 0;
}

#if defined(__x86_64__)
template <typename Places>
inline bool MayHoldWithSse2(const uint8_t* block) {
  const auto at = [block](size_t k) {
    return Places::Sse2MayHold(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + k)));
  };
  return _mm_movemask_epi8(
             _mm_or_si128(_mm_or_si128(at(0), at(16)), _mm_or_si128(at(32), at(48)))) != 0;
}

template <typename Places>
inline uint64_t ClassifyWithSse2(const uint8_t* block) {
  const auto at = [block](size_t k) {
    return uint64_t(Places::Sse2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + k))));
  };
  return at(0) | at(16) << 16 | at(32) << 32 | at(48) << 48;
}

template <typename Places>
VATIX_AVX2 inline uint64_t ClassifyWithAvx2(const uint8_t* block) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
  return uint64_t(Places::Avx2(low)) | uint64_t(Places::Avx2(high)) << 32;
}
#endif

// Inlined into each path's own copy below, so that the blocks are
// classified with the instructions of its path and without a call each.
// A path whose exact classification costs more passes most blocks of a
// long line with a quicker test (MayHold) first.
template <uint64_t (*Classify)(const uint8_t*), bool (*MayHold)(const uint8_t*) = nullptr>
[[gnu::always_inline]] inline PlacesBlock FindBlockWith(const uint8_t* bytes, size_t from,
                                                        size_t size) {
  for (; size - from >= kClassifiedBytes; from += kClassifiedBytes) {
    if constexpr (MayHold != nullptr) {
      if (!MayHold(bytes + from)) continue;
    }
    if (const uint64_t places = Classify(bytes + from)) return {from, places};
  }
  return {from, 0};
}

template <typename Places>
PlacesBlock FindInWords(const uint8_t* bytes, size_t from, size_t size) {
  return FindBlockWith<ClassifyInWords<Places>, MayHoldInWords<Places>>(bytes, from, size);
}
#if defined(__x86_64__)
template <typename Places>
uint64_t ClassifyOneWithSse2(const uint8_t* bytes) {
  return ClassifyWithSse2<Places>(bytes);
}
template <typename Places>
PlacesBlock FindWithSse2(const uint8_t* bytes, size_t from, size_t size) {
  return FindBlockWith<ClassifyWithSse2<Places>, MayHoldWithSse2<Places>>(bytes, from, size);
}
template <typename Places>
VATIX_AVX2 uint64_t ClassifyOneWithAvx2(const uint8_t* bytes) {
  return ClassifyWithAvx2<Places>(bytes);
}
template <typename Places>
VATIX_AVX2 PlacesBlock FindWithAvx2(const uint8_t* bytes, size_t from, size_t size) {
  return FindBlockWith<ClassifyWithAvx2<Places>>(bytes, from, size);
}
#endif

template <typename Places>
constexpr PlacesSearch kInWordsFor = {ClassifyInWords<Places>, FindInWords<Places>};
#if defined(__x86_64__)
template <typename Places>
constexpr PlacesSearch kWithSse2For = {ClassifyOneWithSse2<Places>, FindWithSse2<Places>};
template <typename Places>
constexpr PlacesSearch kWithAvx2For = {ClassifyOneWithAvx2<Places>, FindWithAvx2<Places>};
#endif

constexpr TerminatorSearch kInWords = {kInWordsFor<SingleBytePlaces>, kInWordsFor<AsciiPlaces>,
                                       kInWordsFor<Utf8Places>, kInWordsFor<Utf16Places>};
#if defined(__x86_64__)
constexpr TerminatorSearch kWithSse2 = {kWithSse2For<SingleBytePlaces>, kWithSse2For<AsciiPlaces>,
                                        kWithSse2For<Utf8Places>, kWithSse2For<Utf16Places>};
constexpr TerminatorSearch kWithAvx2 = {kWithAvx2For<SingleBytePlaces>, kWithAvx2For<AsciiPlaces>,
                                        kWithAvx2For<Utf8Places>, kWithAvx2For<Utf16Places>};
#endif

}  // namespace

bool ScanPathRuns(ScanPath path) {
#if defined(__x86_64__)
  return path != ScanPath::kAvx2 || ProcessorRunsAvx2();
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
