// How a file's encoding and the start of its text are decided: by its first
// block, or where its first non-ASCII byte stands.
#include "engine/detect_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "engine/line_scan.h"
#include "tests/engine/pick_fixture.h"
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

// Text without a mark that is no UTF-16 is judged from its first non-ASCII
// byte on, here the block's.
TEST_P(Detection, GivesTheEncodingAndTheStart) {
  const DetectRow& row = GetParam();
  const auto* block = reinterpret_cast<const uint8_t*>(row.block.data());
  const uint32_t size = uint32_t(row.block.size());
  const DetectedEncoding detected = DetectEncoding(block, size);
  const bool marked = row.encoding == kUtf16Le || row.startOffset > 0;
  EXPECT_EQ(detected.awaitsNonAscii, !marked);
  const uint32_t first =
      uint32_t(std::find_if(block, block + size, [](uint8_t b) { return b >= 0x80; }) - block);
  EXPECT_EQ(marked ? detected.encoding : EncodingAtNonAscii(block + first, size - first),
            row.encoding);
  EXPECT_EQ(detected.startOffset, row.startOffset);
}

// ASCII before the bytes a row is about.
const std::string kAscii = "plain old words ";

INSTANTIATE_TEST_SUITE_P(
    Rules, Detection,
    testing::Values(
        DetectRow{"UTF-16 with its mark", "\xFF\xFE"s + test::Utf16Le(u"To be or not to be.\r\n"),
                  kUtf16Le, 2},
        DetectRow{"UTF-16 without a mark", test::Utf16Le(u"To be or not to be.\r\nThat is it.\r\n"),
                  kUtf16Le},
        // The mark decides where the UTF-16 test refuses the text.
        DetectRow{"UTF-16 with its mark and a NUL unit",
                  "\xFF\xFE"s + test::Utf16Le(u"To be.\0Or not.\r\n"s), kUtf16Le, 2},
        DetectRow{"UTF-16 with its mark and an odd length",
                  "\xFF\xFE"s + test::Utf16Le(u"To be.\r\n") + "x", kUtf16Le, 2},
        DetectRow{"the UTF-16 mark alone", "\xFF\xFE", kUtf16Le, 2},
        DetectRow{"the UTF-8 mark alone", "\xEF\xBB\xBF", kUtf8, 3},
        DetectRow{"the UTF-8 mark wins over bytes the scan refuses",
                  "\xEF\xBB\xBF" + kAscii + "\x80\xFF", kUtf8, 3},
        DetectRow{"two bytes of the mark are no mark, but a cut sequence, judged whole later",
                  "\xEF\xBB", kSingleByte},
        DetectRow{"a two-byte sequence in 16 bytes", "Caf\xC3\xA9 au lait ok", kUtf8},
        DetectRow{"a two-byte sequence alone", "\xC3\xA9", kUtf8},
        DetectRow{"a code-page byte before ASCII", "\xE9t\xE9", kSingleByte},
        DetectRow{"ASCII awaits its first non-ASCII byte", kAscii + kAscii, kSingleByte},
        DetectRow{"one byte of ASCII", "x", kSingleByte},
        DetectRow{"a three-byte sequence", kAscii + "\xE2\x80\x9C", kUtf8},
        DetectRow{"overlong forms pass", kAscii + "\xC0\x80", kUtf8},
        DetectRow{"C1 leads pass", kAscii + "\xC1\xBF", kUtf8},
        DetectRow{"F5 to F7 lead four bytes", kAscii + "\xF7\xBF\xBF\xBF", kUtf8},
        DetectRow{"a first sequence cut off by the end of the block is judged whole later",
                  kAscii + "\xE2\x80", kSingleByte},
        DetectRow{"a lone first lead at the end is judged later", kAscii + "\xF0", kSingleByte},
        DetectRow{"a sequence cut off after a whole one passes", kAscii + "\xC3\xA9 \xE2\x80",
                  kUtf8},
        DetectRow{"a cut lead after a code-page byte", kAscii + "\xE9 \xE9", kSingleByte},
        DetectRow{"a continuation byte outside a sequence", kAscii + "\xC3\xA9\x80", kSingleByte},
        DetectRow{"a lead followed by ASCII", kAscii + "\xC3\xA9\xC3" + "A", kSingleByte},
        DetectRow{"a four-byte lead with too few continuations", kAscii + "\xF0\x9F\x98" + "A",
                  kSingleByte},
        DetectRow{"F8 is no lead", kAscii + "\xC3\xA9\xF8\x80\x80\x80\x80", kSingleByte},
        DetectRow{"FF is no lead", kAscii + "\xC3\xA9\xFF", kSingleByte}));

// Whole files, picked as users pick them: the text decides where it turns
// non-ASCII, however short the file and wherever the reads cut it.
struct FileRow {
  const char* what;
  size_t asciiBytes;  // of ASCII lines before the saying
  std::string saying;
  std::u16string expected;
};

void PrintTo(const FileRow& row, std::ostream* os) { *os << row.what; }

class FileDetection : public test::PickTest, public testing::WithParamInterface<FileRow> {};

// Lines of ASCII that fill exactly size bytes, and how many lines they number.
std::pair<std::string, uint32_t> AsciiLines(size_t size) {
  std::string text;
  uint32_t lines = 0;
  while (text.size() + 9 <= size) {
    text += "a saying\n";
    ++lines;
  }
  text.append(size - text.size(), '\n');
  return {text, lines};
}

TEST_P(FileDetection, ReadsTheSayingInTheEncodingItIsWrittenIn) {
  const FileRow& row = GetParam();
  const auto [ascii, lines] = AsciiLines(row.asciiBytes);
  const std::u16string name = folder_.Write("sayings.txt", ascii + row.saying + "\nlast\n");
  const test::Picked picked = PickNumber(name, lines, CodePageIndex(1252));
  EXPECT_EQ(picked.result, 0);
  EXPECT_EQ(picked.line, row.expected);
  EXPECT_EQ(test::Host().err, u"");
  if (lines > 0) {
    EXPECT_EQ(PickNumber(name, lines - 1).line, u"a saying");
  }
}

INSTANTIATE_TEST_SUITE_P(
    WhereTextTurnsNonAscii, FileDetection,
    testing::Values(
        FileRow{"short UTF-8", 0, "caf\xC3\xA9", u"café"},
        FileRow{"short code page", 0, "caf\xE9", u"café"},
        FileRow{"UTF-8 within the first block", 100, "caf\xC3\xA9", u"café"},
        FileRow{"ASCII first block, then UTF-8", kBlockSize + 700,
                "\xE2\x80\x9C"
                "Caf\xC3\xA9 cr\xC3\xA8me\xE2\x80\x9D \xE2\x80\x94 Anon",
                u"“Café crème” — Anon"},
        FileRow{"ASCII first block, then code-page bytes", kBlockSize + 700,
                "\x93"
                "Caf\xE9 cr\xE8me\x94 \x97 Anon",
                u"“Café crème” — Anon"},
        FileRow{"UTF-8 cut by the end of the first block", kBlockSize - 1, "\xC3\xA9t\xC3\xA9",
                u"été"},
        FileRow{"a code-page byte last in the first block", kBlockSize - 1, "\xE9t\xE9", u"été"},
        FileRow{"a code-page lead and a continuation cut by the first block", kBlockSize - 2,
                "\xE9\xA9t", u"é©t"},
        FileRow{"UTF-8 cut by the end of the first 128 KiB", kScanReadSize - 1, "\xC3\xA9t\xC3\xA9",
                u"été"},
        FileRow{"UTF-8 cut by the end of the scan's first read", kBlockSize + kScanReadSize - 1,
                "\xE2\x80\x9C"
                "quoted\xE2\x80\x9D",
                u"“quoted”"},
        FileRow{"code-page bytes cut by the end of the scan's first read",
                kBlockSize + kScanReadSize - 1, "\xE9t\xE9", u"été"},
        // The bytes judged run on past the first block: a few
        // in UTF-8's shape at its end prove nothing.
        FileRow{"code-page bytes in UTF-8's shape at the end of the first block", kBlockSize - 9,
                "gro\xDF\xB6und sch\xF6n", u"groß¶und schön"},
        FileRow{"UTF-8 early in the first block, code-page bytes in the next", 100,
                "caf\xC3\xA9\n" + std::string(kBlockSize - 10, ' ') + "\xE9", u"cafÃ©"},
        FileRow{"UTF-8 early in the first block, and more in the next", 100,
                "caf\xC3\xA9\n" + std::string(kBlockSize - 10, ' ') + "\xC3\xA9", u"café"}));

// Files that end inside their first non-ASCII character: the cut sequence
// is no UTF-8, so the last byte is a code-page character.
class FileEnd : public test::PickTest {};

TEST_F(FileEnd, InsideTheFirstNonAsciiCharacterIsCodePageText) {
  const struct {
    std::string bytes;
    std::u16string expected;
  } rows[] = {{"Caf\xE9", u"Café"},
              {"x \xE2\x80", u"x â€"},
              {"caf\xC3\xA9", u"café"},
              {"caf\xC3\xA9 \xE2\x80", u"café "}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bytes);
    const test::Picked picked =
        PickNumber(folder_.Write("ends.txt", row.bytes), 0, CodePageIndex(1252));
    EXPECT_EQ(picked.result, 0);
    EXPECT_EQ(picked.line, row.expected);
  }
}

}  // namespace
}  // namespace velmora::vatix
