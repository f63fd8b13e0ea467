// The fast line scan against the character-by-character one over the same
// bytes: identical offsets, counts and end, at every block boundary.
#include "engine/line_scan.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "engine/line_offsets.h"
#include "engine/terminator_search.h"
#include "tests/support/char_scan.h"
#include "tests/support/error_text.h"
#include "tests/support/fake_host.h"
#include "tests/support/fault_platform.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix::test {

// Shows an outcome in a failure's message.
void PrintTo(const ScanOutcome& outcome, std::ostream* os) {
  *os << outcome.lines.size() << " lines, end " << outcome.end << (outcome.failed ? ", failed" : "")
      << ":";
  for (size_t i = 0; i < outcome.lines.size() && i < 12; ++i) *os << " " << outcome.lines[i];
}

}  // namespace velmora::vatix::test

namespace velmora::vatix {
namespace {

using namespace std::string_literals;
using test::CharacterScan;
using test::DetectedCharacterScan;
using test::FastScan;
using test::PieceScan;
using test::ScanOutcome;

constexpr int kEncodings[] = {kSingleByte, kUtf16Le, kUtf8};

std::vector<ScanPath> RunningPaths() {
  std::vector<ScanPath> paths;
  for (const ScanPath path : kScanPaths) {
    if (ScanPathRuns(path)) paths.push_back(path);
  }
  return paths;
}

const char* PathName(ScanPath path) {
  switch (path) {
    case ScanPath::kAvx2:
      return "AVX2";
    case ScanPath::kSse2:
      return "SSE2";
    default:
      return "word at a time";
  }
}

class LineScanTest : public testing::Test {
 protected:
  void SetUp() override {
    test::ResetHost();
    test::Host().variables = {{u"%_batch", u"0"}};
  }

  // Compares every way of scanning bytes with the character scan, on every
  // path this processor runs: from a file as the pick scans it, and from
  // memory in pieces of every small size and with one cut at every position.
  void ExpectSameScan(const std::string& bytes, int encoding, int codePageIndex = 0,
                      uint32_t capacity = kMaxIndexedLines, bool everyCut = true) {
    SCOPED_TRACE("encoding " + std::to_string(encoding) + ", code page index " +
                 std::to_string(codePageIndex) + ", " + std::to_string(bytes.size()) + " bytes");
    const std::u16string name = folder_.Write("scan.txt", bytes);
    const ScanOutcome expected = CharacterScan(name, encoding, codePageIndex, 0, capacity);
    ASSERT_FALSE(expected.failed);
    EXPECT_EQ(FastScan(name, std::nullopt, codePageIndex, 0, capacity),
              DetectedCharacterScan(name, bytes, codePageIndex, capacity))
        << "in the encoding detected";
    for (const ScanPath path : RunningPaths()) {
      SCOPED_TRACE(PathName(path));
      EXPECT_EQ(FastScan(name, encoding, codePageIndex, 0, capacity, path), expected)
          << "from the file";
      for (size_t piece = 1; piece <= 7; ++piece) {
        EXPECT_EQ(PieceScan(bytes, encoding, codePageIndex, capacity, {piece}, false, path),
                  expected)
            << "in pieces of " << piece;
      }
      if (!everyCut) continue;
      for (size_t cut = 1; cut < bytes.size(); ++cut) {
        EXPECT_EQ(
            PieceScan(bytes, encoding, codePageIndex, capacity, {cut, bytes.size()}, false, path),
            expected)
            << "cut at " << cut;
      }
    }
  }

  test::TempFolder folder_;
};

// Bytes that change what the decoder sees: leads that take terminators
// with them, overlong terminators, cut sequences, odd UTF-16 bytes, lines
// of white space only.
TEST_F(LineScanTest, AdversarialBytesGiveTheSameLines) {
  const std::string rows[] = {
      "",
      "a",
      "a\nb\r\nc\rd\0e"s,
      "\n\n\r\n  \t\n x\n",
      "  \xA0\n\xA0x\n\t\xA0 y",
      // UTF-8 leads before CR, LF and NUL, and at the very end.
      "ab\xC3\ncd\n\xE2\n\nef\n\xE2\x80\ngh\xC3\0i\nj\xE2"s,
      "x\xC3",
      "x\xE2\x80",
      "x\n\xE2\x80",
      // Overlong forms of NUL, LF and CR end lines; C1 and F0 do not lead.
      "a\xC0\x80"
      "b\xC0\x8A"
      "c\xE0\x80\x8D"
      "d\xE0\x80\x8A\xC1\x8A"
      "e\xF0\nf\xF4\x8A\n",
      // Runs of leads that swallow each other, then a terminator.
      "a\xC3\xC3\xC3\xC3\n\xE2\xE2\xE2\xE2\xE2\nb\xE0\xE0\n\n\xC3\xE2\n\xE2\xC3\n\nz",
      // No-break space, ideographic space, U+2007 as UTF-8 lines of their own.
      "\xC2\xA0\n\xE3\x80\x80\n\xE2\x80\x87\n \xE3\x80\x80x\n",
      // Four-byte UTF-8: whole, between lines, broken by a line end, cut,
      // overlong, beyond U+10FFFF, with an F5 lead.
      "a\xF0\x9F\x98\x80\n\xF0\x9F\x98\x80\n \xF4\x8F\xBF\xBFx\nb\xF0\x9F\n\xF0\n\n"
      "\xF0\x80\x80\x80\n\xF4\x90\x80\x80\n\xF5\x80\x80\x80\n\xF0\x9F\x98",
      "\xF0\x9F\xE2\n\n\xF0\xC3\n\nx\xF0\x9F\x98\0y\n\xF0\x9F\x98\x80\xF0"s,
      // UTF-16: an odd last byte, units whose low byte is a terminator.
      "a\0\n\0\0\n\x0D\x0A\n"s,
      "a\0\n\0b"s,
      "\xA0\0\n\0\0\x30\n\0x\0"s,
      "\n\0\n\0\n\0 \0\n\0"s,
  };
  for (const std::string& bytes : rows) {
    for (const int encoding : kEncodings) ExpectSameScan(bytes, encoding);
  }
}

// Random bytes drawn mostly from the ones that matter, in every encoding
// and code page, with pieces of every small size and cuts everywhere.
TEST_F(LineScanTest, RandomBytesGiveTheSameLines) {
  static const uint8_t kAlphabet[] = {0x00, 0x0A, 0x0D, 0x09, 0x20, 0xA0, 0x85, 0xC0, 0xC2,
                                      0xC3, 0xE0, 0xE2, 0xE3, 0xEF, 0x80, 0x8A, 0x8D, 0xBF,
                                      0xF0, 0xFF, 'a',  'b',  'x',  0x30, 0x00, 0x0A, 'a',
                                      'e',  0x80, 0x87, 0xF4, 0x9F, 0x90, 0xF0};
  std::mt19937 random(20261213);
  for (int round = 0; round < 300; ++round) {
    std::string bytes(random() % 96, '\0');
    for (char& b : bytes) b = char(kAlphabet[random() % sizeof kAlphabet]);
    const int encoding = kEncodings[round % 3];
    ExpectSameScan(bytes, encoding, round % kCodePageCount, 1 + random() % 6);
  }
}

// Sequences that cross the boundaries of the decoder's blocks and of the
// scan's reads, small and large, in a file of many reads.
TEST_F(LineScanTest, LargeFilesGiveTheSameLinesAcrossEveryBlock) {
  std::mt19937 random(7);
  const std::string pieces[] = {"a",
                                " ",
                                "\n",
                                "\r\n",
                                "\xC3\xA9",
                                "\xE2\x80\x9C",
                                "\xE3\x80\x80",
                                "\xC3",
                                "\xE2",
                                "\0"s,
                                "\xA0",
                                "\xC0\x8A",
                                "\n\n\n",
                                "\t",
                                "\x0B\x0C",
                                "\xF0\x9F\x98\x80",
                                "\xF4\x8F\xBF\xBF",
                                "\xF0\x9F",
                                "\xF0\x80\x80\x80"};
  std::string bytes;
  while (bytes.size() < kScanFirstBytes + 3 * kScanReadSize) {
    bytes += pieces[random() % std::size(pieces)];
  }
  for (const int encoding : kEncodings) {
    ExpectSameScan(bytes, encoding, 0, kMaxIndexedLines, false);
    ExpectSameScan("x" + bytes, encoding, 0, kMaxIndexedLines, false);
  }
  // Long lines, with a terminator on every boundary of the decoder's blocks.
  std::string lines(2 * kScanReadSize + 5, 'w');
  for (size_t at = kBlockSize - 1; at < lines.size(); at += kBlockSize) lines[at] = '\n';
  for (const int encoding : kEncodings) ExpectSameScan(lines, encoding, 0, kMaxIndexedLines, false);
}

// Files without a mark are decided where their first non-ASCII byte stands:
// in the first block, at its end, after it, across the scan's reads, cut by
// them, near the end. The scan reads on as the character decoder
// would in the encoding decided there, and the file, pieces and cuts agree.
TEST_F(LineScanTest, FilesThatTurnNonAsciiLateAreDecidedWhereTheyTurn) {
  std::string ascii;
  while (ascii.size() < kBlockSize + 2 * kScanReadSize) ascii += "a few plain words\n  \n\n";
  const size_t turns[] = {0,
                          100,
                          kBlockSize - 9,
                          kBlockSize - 3,
                          kBlockSize - 1,
                          kBlockSize,
                          kBlockSize + 1,
                          kScanReadSize - 1,
                          kScanReadSize,
                          kScanReadSize + 1,
                          kBlockSize + kScanFirstReadSize - 1,
                          kBlockSize + kScanFirstReadSize,
                          kBlockSize + kScanReadSize - 1,
                          kBlockSize + kScanReadSize - 5000,
                          2 * kScanReadSize + 3};
  struct Tail {
    const char* what;
    std::string bytes;
    int encoding;
  };
  // Each starts with its first non-ASCII byte, so that a turn just before a
  // read's end cuts it there.
  const Tail tails[] = {
      {"UTF-8", "\xC3\xA9t\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D\n\xC3\xA9\nlast\n", kUtf8},
      {"code-page bytes", "\xE9t\xE9 cr\xE8me\r\n\xE0 bient\xF4t\r\n", kSingleByte},
      {"a lone continuation byte", "\x80 10\n\xC3\xA9\n", kSingleByte},
      {"a UTF-8 lead at the very end", "\xC3", kSingleByte},
      {"a line break inside a UTF-8 sequence", "\xE2\x80\n\xE2\n\nx\n", kSingleByte},
      {"UTF-8, then a code-page byte past the judged block",
       "\xC3\xA9\n" + ascii.substr(0, kBlockSize) + "\xE9\n", kUtf8},
      {"code-page bytes in UTF-8's shape, then others",
       "\xDF\xB6und sch\xF6n\n" + ascii.substr(0, kBlockSize) + "\xC3\xA9\n", kSingleByte},
      {"four-byte UTF-8", "\xF0\x9F\x98\x80 \xF0\x9F\x98\x80\n\xF4\x8F\xBF\xBF\n", kUtf8},
  };
  for (const size_t turn : turns) {
    for (const Tail& tail : tails) {
      SCOPED_TRACE(std::string(tail.what) + " from byte " + std::to_string(turn));
      const std::string bytes = ascii.substr(0, turn) + tail.bytes;
      const DetectedEncoding decided = test::ExpectedEncoding(bytes);
      ASSERT_EQ(decided.encoding, tail.encoding);
      ASSERT_TRUE(decided.awaitsNonAscii);
      const std::u16string name = folder_.Write("late.txt", bytes);
      const ScanOutcome expected = CharacterScan(name, decided.encoding, 0, 0, kMaxIndexedLines);
      for (const ScanPath path : RunningPaths()) {
        EXPECT_EQ(FastScan(name, std::nullopt, 0, 0, kMaxIndexedLines, path), expected)
            << PathName(path) << ", from the file";
      }
      for (const size_t piece : {size_t(1), size_t(4093), size_t(kScanReadSize)}) {
        EXPECT_EQ(PieceScan(bytes, kSingleByte, 0, kMaxIndexedLines, {piece}, true), expected)
            << "in pieces of " << piece;
      }
      EXPECT_EQ(PieceScan(bytes, kSingleByte, 0, kMaxIndexedLines, {turn, 1}, true), expected)
          << "cut before the first non-ASCII byte";
    }
  }
}

// A cap reached in the ASCII lead stops the scan before the byte that would
// decide: it stays undecided, and at a cap met exactly on that byte it is
// decided there first.
TEST_F(LineScanTest, ACapReachedBeforeTheFirstNonAsciiByteLeavesTheScanUndecided) {
  std::string bytes;
  while (bytes.size() < kScanReadSize) bytes += "plain\n";
  const uint32_t leadLines = uint32_t(bytes.size() / 6);
  bytes += "\xC3\xA9t\xC3\xA9\n";
  const std::u16string name = folder_.Write("capped.txt", bytes);
  for (const uint32_t capacity : {13u, leadLines - 1, leadLines}) {
    SCOPED_TRACE("cap " + std::to_string(capacity));
    const ScanOutcome expected = DetectedCharacterScan(name, bytes, 0, capacity);
    EXPECT_EQ(expected.encoding, capacity < leadLines ? kSingleByte : kUtf8);
    for (const ScanPath path : RunningPaths()) {
      EXPECT_EQ(FastScan(name, std::nullopt, 0, 0, capacity, path), expected) << PathName(path);
    }
    EXPECT_EQ(PieceScan(bytes, kSingleByte, 0, capacity, {4093}, true), expected);
  }
}

// The cap: the scan stops where the line after the last one it may index
// begins, in every encoding.
TEST_F(LineScanTest, TheLineCapStopsBothScansAtTheSameByte) {
  std::u16string text;
  for (uint32_t i = 0; i < kMaxIndexedLines + 5; ++i) text += i % 3 ? u"s\n" : u" \u00E9 \r\n";
  std::string utf8;
  for (const char16_t c : text) utf8 += c == u'\u00E9' ? "\xC3\xA9" : std::string(1, char(c));
  const std::string bytes[] = {utf8, test::Utf16Le(text), utf8};
  for (const int encoding : kEncodings) {
    const std::u16string name = folder_.Write("cap.txt", bytes[encoding]);
    const ScanOutcome expected = CharacterScan(name, encoding, 0, 0, kMaxIndexedLines);
    EXPECT_EQ(expected.lines.size(), kMaxIndexedLines);
    EXPECT_LT(expected.end, bytes[encoding].size());
    EXPECT_EQ(FastScan(name, encoding, 0, 0, kMaxIndexedLines), expected);
  }
}

// Offsets come back whole, however many times the bits above their low 16
// grow, by one or by many, and wherever they stay.
TEST(LineOffsetsTest, KeepOffsetsPastEvery64KiBAnd4GiB) {
  const uint64_t kGiB4 = uint64_t(1) << 32;
  const std::vector<uint64_t> offsets = {
      0,         7,     7,         0xFFFF,    0x10000,       0x10001,           0x2FFFF,   0x30000,
      kGiB4 - 1, kGiB4, kGiB4 + 9, 3 * kGiB4, 3 * kGiB4 + 1, uint64_t(1) << 60, UINT64_MAX};
  const auto lines = std::make_unique_for_overwrite<LineOffsets>();
  for (const uint64_t offset : offsets) lines->Append(offset);
  ASSERT_EQ(lines->size(), offsets.size());
  for (uint32_t i = 0; i < offsets.size(); ++i) EXPECT_EQ((*lines)[i], offsets[i]) << i;
  lines->Clear();
  lines->Append(5);
  EXPECT_EQ((*lines)[0], 5u);
}

// A read that fails in the middle of the file fails the scan the same way.
TEST_F(LineScanTest, AReadErrorEndsTheScanAsTheDecoderDoes) {
  test::FaultPlatform platform;
  platform.errorTexts[5] = u"Access is denied.";
  const std::u16string name = folder_.Write("scan.txt", std::string(3 * kScanReadSize, 'a'));
  platform.Fail(test::Op::kReadBlock, 3, 5);
  const ScanOutcome outcome = FastScan(name, kSingleByte, 0, 0, kMaxIndexedLines);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(platform.OpenFiles(), 0);
  EXPECT_EQ(platform.LiveBlocks(), 0);
  EXPECT_EQ(test::Host().err,
            test::Error(u"Error reading \"" + name + u"\":\r\nAccess is denied.\r\n"));
}

}  // namespace
}  // namespace velmora::vatix
