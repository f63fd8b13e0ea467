#include "engine/input_bound.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/decode.h"

namespace velmora::vatix {
namespace {

std::string Repeated(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

struct BoundCase {
  const char* what;
  std::string input;
  uint32_t lines;
  uint64_t bytes;
  size_t kept;  // where the copy ends; the whole input when it goes on
  bool exceeded;
};

// Blank lines that fill the first block: the encoding is told from it.
const std::string kBlankBlock = Repeated("\n", kBlockSize);

const BoundCase kBoundCases[] = {
    {"ends at the line end of the last line a pick can use", kBlankBlock + "a\n\n  \n\tb\r\nc\nd\n",
     3, 100000, kBlockSize + 12, false},
    {"blank lines count for nothing", kBlankBlock + "\n \n\t\r\n\na\n", 1, 100000, kBlockSize + 9,
     false},
    {"fewer lines than the bound: all of it", "a\nb\n", 3, 100, 4, false},
    {"a last line without its end: all of it", "a\nb\nc", 3, 100, 5, false},
    {"more bytes than the bound before the lines end", "abcdefghij\nk\n", 2, 8, 8, true},
    {"exactly the bound in bytes", "abcdefg\n", 2, 8, 8, false},
    // A line end after a UTF-8 lead byte still ends the line: text where a
    // lead takes it is no UTF-8, and is read a byte a character. The copy
    // goes on to the 16 KiB that decide how the text is read after the
    // first byte of 0x80 or above.
    {"a line end after a UTF-8 lead byte", "\xC3\n" + Repeated("y\n", 9000), 8192, 100000, 8192 * 2,
     false},
    {"the same lines without it", "w\n" + Repeated("y\n", 9000), 8192, 100000, 8192 * 2, false},
    {"lines of single-byte text", Repeated("caf\xE9\n", 5000), 4000, 100000, 4000 * 5, false},
    {"lines of UTF-8 text alone",
     Repeated("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE3\x80\x82\n", 5000), 3000, 100000,
     3000 * 16, false},
    {"lines of kana alone", Repeated("\xE3\x81\x82\n", 6000), 5000, 100000, 5000 * 4, false},
    // Lines of the white space the pick skips, U+3000 and U+00A0 here, count
    // for nothing; those after them do.
    {"lines of non-ASCII white space, UTF-8",
     Repeated("\xE3\x80\x80\n\xE4\xBD\xA0\n", 3000) + Repeated("y\n", 10), 3000, 100000, 3000 * 8,
     false},
    {"lines of non-ASCII white space, single-byte",
     Repeated("\xA0\n\xE9\n", 5000) + Repeated("y\n", 10), 5000, 100000, 5000 * 4, false},
    {"the bytes that decide the encoding are kept", "\xC3\xA9\n" + Repeated("y\n", 9000), 10,
     100000, 16384, false},
    // In text read as UTF-8, a lead byte takes the line end after it, as the
    // pick's decoder takes it: those lines run on to the last line end.
    {"a lead before a line end, in text read as UTF-8 from its first block",
     Repeated("\xC3\xA9\n", 6000) + Repeated("a\xE3\n", 100) + "tail\n", 6010, 100000,
     6000 * 3 + 100 * 3 + 5, false},
    {"the same, read as UTF-8 from its first non-ASCII byte after an ASCII block",
     Repeated("y\n", 8192) + Repeated("\xC3\xA9\n", 6000) + Repeated("a\xE3\n", 100) + "tail\n",
     8192 + 6010, 100000, 8192 * 2 + 6000 * 3 + 100 * 3 + 5, false},
    // Read as single-byte text, bytes that read as white space in UTF-8 are
    // letters of the code page.
    {"lines whose UTF-8 reading is white space, in single-byte text",
     "caf\xE9\n" + Repeated("\xC2\xA0\n", 9000), 5000, 100000, 3 + kBlockSize, false},
    // UTF-16 (with its mark): the units U+0A61 hold the byte of a line feed.
    {"UTF-16 is counted in units",
     "\xFF\xFE" + Repeated(std::string("\x61\x0A\x61\x0A\x0A\x00", 6), 4000), 3000, 100000,
     2 + 3000 * 6, false},
};

class InputBoundRows : public testing::TestWithParam<BoundCase> {};

TEST_P(InputBoundRows, EndsTheCopyWherePicksStopUsingIt) {
  const BoundCase& row = GetParam();
  // Fed in pieces of several sizes: where the copy ends does not depend on them.
  for (const size_t piece : {size_t(1), size_t(7), size_t(4096), size_t(65536)}) {
    InputBound bound(row.bytes, row.lines);
    const auto* bytes = reinterpret_cast<const uint8_t*>(row.input.data());
    size_t kept = 0;
    bool last = false;
    for (size_t at = 0; at < row.input.size() && !last; at += piece) {
      const size_t size = std::min(piece, row.input.size() - at);
      const size_t taken = bound.Take(bytes + at, size, &last);
      EXPECT_TRUE(taken == size || last) << row.what << ": a piece cut short without an end";
      kept += taken;
    }
    EXPECT_EQ(kept, row.kept) << row.what << ", pieces of " << piece;
    EXPECT_EQ(bound.exceeded(), row.exceeded) << row.what << ", pieces of " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, InputBoundRows, testing::ValuesIn(kBoundCases));

}  // namespace
}  // namespace velmora::vatix
