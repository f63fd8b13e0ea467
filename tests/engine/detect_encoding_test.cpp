// How the first block of a file decides its encoding and where its text
// starts.
#include "engine/detect_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/decode.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

using namespace std::string_literals;

struct DetectRow {
  const char* what;
  std::string block;
  int encoding;
  uint32_t startOffset = 0;
};

// Names the row in test listings.
void PrintTo(const DetectRow& row, std::ostream* os) { *os << row.what; }

class Detection : public testing::TestWithParam<DetectRow> {};

TEST_P(Detection, GivesTheEncodingAndTheStart) {
  const DetectRow& row = GetParam();
  const DetectedEncoding detected = DetectEncoding(
      reinterpret_cast<const uint8_t*>(row.block.data()), uint32_t(row.block.size()));
  EXPECT_EQ(detected.encoding, row.encoding);
  EXPECT_EQ(detected.startOffset, row.startOffset);
}

// Sixteen bytes of ASCII, to bring a row up to the length the UTF-8 scan
// needs.
const std::string kAscii = "plain old words ";

INSTANTIATE_TEST_SUITE_P(
    Rules, Detection,
    testing::Values(
        DetectRow{"UTF-16 with its mark", "\xFF\xFE"s + test::Utf16Le(u"To be or not to be.\r\n"),
                  kUtf16Le, 2},
        DetectRow{"UTF-16 without a mark", test::Utf16Le(u"To be or not to be.\r\nThat is it.\r\n"),
                  kUtf16Le},
        // The mark decides where the system's test refuses the text.
        DetectRow{"UTF-16 with its mark and a NUL unit",
                  "\xFF\xFE"s + test::Utf16Le(u"To be.\0Or not.\r\n"s), kUtf16Le, 2},
        DetectRow{"UTF-16 with its mark and an odd length",
                  "\xFF\xFE"s + test::Utf16Le(u"To be.\r\n") + "x", kUtf16Le, 2},
        DetectRow{"the UTF-16 mark alone", "\xFF\xFE", kUtf16Le, 2},
        DetectRow{"the UTF-8 mark alone", "\xEF\xBB\xBF", kUtf8, 3},
        DetectRow{"the UTF-8 mark wins over bytes the scan refuses",
                  "\xEF\xBB\xBF" + kAscii + "\x80\xFF", kUtf8, 3},
        DetectRow{"two bytes of the mark are no mark", "\xEF\xBB", kSingleByte},
        DetectRow{"a two-byte sequence in 16 bytes", "Caf\xC3\xA9 au lait ok", kUtf8},
        DetectRow{"the same in 15 bytes", "Caf\xC3\xA9 au lait o", kSingleByte},
        DetectRow{"ASCII alone is no UTF-8", kAscii + kAscii, kSingleByte},
        DetectRow{"a three-byte sequence", kAscii + "\xE2\x80\x9C", kUtf8},
        DetectRow{"overlong forms pass", kAscii + "\xC0\x80", kUtf8},
        DetectRow{"C1 leads pass", kAscii + "\xC1\xBF", kUtf8},
        DetectRow{"F5 to F7 lead four bytes", kAscii + "\xF7\xBF\xBF\xBF", kUtf8},
        DetectRow{"a sequence cut off by the end of the block passes", kAscii + "\xE2\x80", kUtf8},
        DetectRow{"a lone lead at the end passes", kAscii + "\xF0", kUtf8},
        DetectRow{"a continuation byte outside a sequence", kAscii + "\xC3\xA9\x80", kSingleByte},
        DetectRow{"a lead followed by ASCII", kAscii + "\xC3\xA9\xC3" + "A", kSingleByte},
        DetectRow{"a four-byte lead with too few continuations", kAscii + "\xF0\x9F\x98" + "A",
                  kSingleByte},
        DetectRow{"F8 is no lead", kAscii + "\xC3\xA9\xF8\x80\x80\x80\x80", kSingleByte},
        DetectRow{"FF is no lead", kAscii + "\xC3\xA9\xFF", kSingleByte}));

}  // namespace
}  // namespace velmora::vatix
