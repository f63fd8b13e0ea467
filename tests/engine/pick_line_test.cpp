// Which text a pick returns: encodings, line structure, limits and naming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code_pages.h"
#include "engine/decode.h"
#include "engine/line_offsets.h"
#include "tests/engine/pick_fixture.h"
#include "tests/support/line_buffer.h"
#include "tests/support/stored_history.h"
#include "tests/support/uniform_draw.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace velmora::vatix {
namespace {

using test::PickTest;
using test::StoredHistory;
using test::Utf16Le;
using test::ValueForRank;
using namespace std::string_literals;

// Each row is one file's bytes and the line to ask for. lineNumber counts only lines that hold
// text, from 0, so blank and white-space lines are skipped. codePage goes through CodePageIndex
// and only shows in files read as single-byte: with the default of 1252, byte 0x80 comes back as
// "€".
struct LineRow {
  const char* what;
  std::string bytes;
  uint32_t lineNumber;
  std::u16string expected;
  uint32_t codePage = 1252;
};

// Names the row in test listings.
void PrintTo(const LineRow& row, std::ostream* os) { *os << row.what; }

class PickedLines : public PickTest, public testing::WithParamInterface<LineRow> {};

// PickNumber passes n = 0, no bias and record on, so the named line is read directly. Beyond the
// text, a pass also needs no error text and every file handle and block released afterwards. On
// failure only the size of the error text is printed.
TEST_P(PickedLines, ReturnTheNamedLine) {
  const LineRow& row = GetParam();
  const std::u16string name = folder_.Write("sayings.txt", row.bytes);
  const test::Picked picked = PickNumber(name, row.lineNumber, CodePageIndex(row.codePage));
  EXPECT_EQ(picked.result, 0) << test::Host().err.size();
  EXPECT_EQ(picked.line, row.expected);
  EXPECT_EQ(test::Host().err, u"");
  EXPECT_EQ(platform_.OpenFiles(), 0);
  EXPECT_EQ(platform_.LiveBlocks(), 0);
}

// The same answers on both builds: the UTF-16 test of each system sees the
// same first blocks.
INSTANTIATE_TEST_SUITE_P(
    Encodings, PickedLines,
    testing::Values(
        LineRow{"ASCII", "Hello, world\r\nSecond line\r\n", 1, u"Second line"},
        LineRow{"UTF-8 without a mark",
                "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                "e\nthe end\n",
                0, u"Café crème brûlée"},
        LineRow{"UTF-8 Cyrillic without a mark",
                "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBA\xD0\xB0\xD0\xBA "
                "\xD0\xB4\xD0\xB5\xD0\xBB\xD0\xB0?\n\xD0\xA5\xD0\xBE\xD1\x80\xD0\xBE\xD1\x88"
                "\xD0\xBE\n",
                1, u"Хорошо"},
        LineRow{"UTF-8 with its mark, short", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\n", 0, u"été"},
        LineRow{"UTF-8 shorter than 16 bytes", "Caf\xC3\xA9\n", 0, u"Café"},
        LineRow{"a lone continuation byte makes it single-byte",
                "Price: 10\x80 only, really, \xC3\xA9\n", 0, u"Price: 10€ only, really, Ã©"},
        LineRow{"a byte F8 to FF makes it single-byte",
                "Stra\xDF"
                "e und Gr\xFC\xDF"
                "e\n",
                0, u"Straße und Grüße"},
        LineRow{"UTF-16 with its mark", "\xFF\xFE"s + Utf16Le(u"Hello world\r\nSecond\r\n"), 1,
                u"Second"},
        LineRow{"UTF-16 without a mark", Utf16Le(u"Hello world\r\nSecond\r\n"), 0, u"Hello world"},
        LineRow{"UTF-16 Cyrillic", Utf16Le(u"Тише едешь —\r\nдальше будешь.\r\n"), 1,
                u"дальше будешь."},
        LineRow{"Latin in 1252",
                "\xC7"
                "a va tr\xE8s bien, merci.\r\n\xC0 bient\xF4t\r\n",
                1, u"À bientôt"},
        LineRow{"Cyrillic in 1251",
                "\xCF\xF0\xE8\xE2\xE5\xF2, \xEA\xE0\xEA \xE4\xE5\xEB\xE0?\r\n\xD5\xEE\xF0\xEE"
                "\xF8\xEE\r\n",
                1, u"Хорошо", 1251},
        LineRow{"Cyrillic in 866",
                "\x8F\xE0\xA8\xA2\xA5\xE2, \xAA\xA0\xAA \xA4\xA5\xAB\xA0?\r\n\x95\xAE\xE0\xAE"
                "\xE8\xAE\r\n",
                0, u"Привет, как дела?", 866}));

// In these rows the line number skips blank and white-space lines, and CR LF counts as one
// terminator. In the last row, 16383 newlines put the é's two bytes at offsets 16383 and 16384.
// The text must still decode whole and be found by its recorded offset.
INSTANTIATE_TEST_SUITE_P(
    Structure, PickedLines,
    testing::Values(LineRow{"blank and white-space lines get no number", "a\n\n   \nb", 1, u"b"},
                    LineRow{"a no-break space is white space", "\xA0\t \r\nonly line\r\n", 0,
                            u"only line"},
                    LineRow{"leading white space stays", "first\n  x\n", 1, u"  x"},
                    LineRow{"trailing white space stays", "x \t\nnext\n", 0, u"x \t"},
                    LineRow{"LF", "one\ntwo\nthree", 1, u"two"},
                    LineRow{"CR", "one\rtwo\rthree", 1, u"two"},
                    LineRow{"CR LF makes no extra line", "one\r\ntwo\r\nthree", 2, u"three"},
                    LineRow{"U+0000 (overlong in UTF-8)",
                            "\xEF\xBB\xBFthe first line\none\xC0\x80two\n", 2, u"two"},
                    LineRow{"the last line needs no terminator", "one\ntwo", 1, u"two"},
                    LineRow{"the UTF-16 mark is not part of the first line",
                            "\xFF\xFE"s + Utf16Le(u"Hi\r\nthere"), 0, u"Hi"},
                    LineRow{"the UTF-16 mark before a blank line",
                            "\xFF\xFE"s + Utf16Le(u"\r\n  x\r\n"), 0, u"  x"},
                    LineRow{"the UTF-8 mark is not part of the first line",
                            "\xEF\xBB\xBFHi there\n", 0, u"Hi there"},
                    LineRow{"lines across a block boundary keep their offsets",
                            std::string(16383, '\n') + "\xC3\xA9t\xC3\xA9 at the seam\nlast\n", 0,
                            u"été at the seam"}));

// The 9000 x's outrun the line buffer, which keeps MAX_ARG_LEN - 1 units and its terminator. The
// rest of the line is dropped, and "next" must not leak in.
TEST_F(PickTest, ALongLineIsCutAt8191Characters) {
  const std::u16string name = folder_.Write("long.txt", std::string(9000, 'x') + "\nnext\n");
  const test::Picked picked = PickNumber(name, 0);
  EXPECT_EQ(picked.result, 0);
  EXPECT_EQ(picked.line, std::u16string(MAX_ARG_LEN - 1, u'x'));
}

// Characters beyond U+FFFF in UTF-8 come back as surrogate pairs, as UTF-16
// files give them; broken and overlong four-byte forms still read as one
// U+003F a byte, and a line end inside one still ends the line.
TEST_F(PickTest, FourByteUtf8IsASurrogatePair) {
  // The same shape as LineRow, without a code page. Every row that starts with the UTF-8 mark is
  // decoded as UTF-8 even though its broken forms would fail the UTF-8 judgement.
  const struct {
    const char* what;
    std::string bytes;
    uint32_t line;
    std::u16string expected;
  } rows[] = {
      {"a character beyond U+FFFF", "smile \xF0\x9F\x98\x80 ok\n", 0, u"smile \U0001F600 ok"},
      {"the first and the last beyond U+FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\n", 0,
       u"\U00010000\U0010FFFF"},
      // Broken forms fail the UTF-8 judgement: a mark makes the file UTF-8.
      {"a lead with too few continuations",
       "\xEF\xBB\xBF\xF0\x9F\x98"
       "A\n",
       0, u"???A"},
      {"a line end inside one", "\xEF\xBB\xBF\xF0\x9F\nnext\n", 1, u"next"},
      {"an overlong form", "\xEF\xBB\xBF\xF0\x80\x80\x80.\n", 0, u"????."},
      {"beyond U+10FFFF", "\xEF\xBB\xBF\xF4\x90\x80\x80.\n", 0, u"????."},
      {"an F5 lead", "\xEF\xBB\xBF\xF5\x80\x80\x80.\n", 0, u"????."},
      {"a lead cut by the end of the file", "\xEF\xBB\xBF\xF0\x9F\x98", 0, u"???"},
      {"across the first block's end",
       "\xEF\xBB\xBF" + std::string(kBlockSize - 5, '\n') + "\xF0\x9F\x98\x80\xF0\x9F\x98" + "A\n",
       0, u"\U0001F600???A"},
  };
  // Each row overwrites the same file. In the last row, 3 mark bytes and kBlockSize - 5 newlines
  // put the whole four-byte form at offsets kBlockSize - 2 to kBlockSize + 1, across the first
  // block's end. It must come back as one pair, while the cut form after it gives three "?".
  for (const auto& row : rows) {
    const test::Picked picked = PickNumber(folder_.Write("wide.txt", row.bytes), row.line);
    EXPECT_EQ(picked.result, 0) << row.what;
    EXPECT_EQ(picked.line, row.expected) << row.what;
  }
}

// The limit on a line's units never cuts a pair in half.
TEST_F(PickTest, ALineCutAtTheLimitKeepsItsPairsWhole) {
  // With MAX_ARG_LEN - 3 x's, the pair's two units fill the buffer exactly up to the terminator,
  // so it is kept. With MAX_ARG_LEN - 2 x's, only one unit is left, so the pair is dropped whole
  // and the line ends at the x's. UTF-8 and UTF-16 input must agree.
  for (const size_t before : {MAX_ARG_LEN - 3, MAX_ARG_LEN - 2}) {
    const std::string utf8 = std::string(before, 'x') + "\xF0\x9F\x98\x80" + "yz\n";
    const std::u16string kept =
        std::u16string(before, u'x') + (before == MAX_ARG_LEN - 3 ? u"\U0001F600" : u"");
    EXPECT_EQ(PickNumber(folder_.Write("cut.txt", utf8), 0).line, kept) << before;
    const std::string utf16 =
        "\xFF\xFE"s + Utf16Le(std::u16string(before, u'x') + u"\U0001F600yz\r\n");
    EXPECT_EQ(PickNumber(folder_.Write("cut16.txt", utf16), 0).line, kept) << before;
  }
}

// The loop writes kMaxIndexedLines + 1 lines, L0 to L131072. The last indexed one, number
// kMaxIndexedLines - 1, is "L131071", and the final line lies beyond the index.
TEST_F(PickTest, OnlyTheFirst131072LinesCount) {
  std::string text;
  for (uint32_t i = 0; i <= kMaxIndexedLines; ++i) text += "L" + std::to_string(i) + "\n";
  const std::u16string name = folder_.Write("many.txt", text);
  EXPECT_EQ(PickNumber(name, kMaxIndexedLines - 1).line, u"L131071");
  // Line 131072 is past the index, so the number asks for a random line,
  // and the very top of the draw is the last indexed line.
  platform_.randomValues = {0xFFFFFFFF};
  // n = 0 and no recording, so only the out-of-range number sends the pick to the draw.
  const test::Picked picked = Pick(name, 0, 0, 0, kMaxIndexedLines);
  EXPECT_EQ(picked.result, 0);
  EXPECT_EQ(picked.line, u"L131071");
}

// A file of 2 MiB or more is indexed in memory of its own, in large pages;
// without that memory, as a smaller file is.
TEST_F(PickTest, LargeFilesPickTheSameLinesWithOrWithoutLargePages) {
  // Lines are added until the text reaches 3 MiB. Line k is "L" and k followed by k % 90 w's, so
  // line lengths and offsets vary and a wrong offset gives a wrong text.
  std::string text = "\xEF\xBB\xBF";  // the mark moves the scan's start
  std::vector<std::string> lines;
  while (text.size() < (3 << 20)) {
    lines.push_back("L" + std::to_string(lines.size()) + std::string(lines.size() % 90, 'w'));
    text += lines.back() + "\n";
  }
  const std::u16string name = folder_.Write("large.txt", text);
  // Both passes must give the same three lines: the first, one in the middle and the last. The
  // second pass runs with large-page mapping made to fail.
  for (const bool mapped : {true, false}) {
    SCOPED_TRACE(mapped ? "in large pages" : "without them");
    if (!mapped) platform_.Fail(test::Op::kMapLargePages, 0);
    for (const uint32_t number : {0u, 777u, uint32_t(lines.size() - 1)}) {
      const std::string& expected = lines[number];
      EXPECT_EQ(PickNumber(name, number).line, std::u16string(expected.begin(), expected.end()));
    }
    // A failing tenth block read must still give result 2 with every file and block released, in
    // either kind of memory.
    platform_.Fail(test::Op::kReadBlock, 10);
    EXPECT_EQ(PickNumber(name, 0).result, 2);
    EXPECT_EQ(platform_.OpenFiles(), 0);
    EXPECT_EQ(platform_.LiveBlocks(), 0);
  }
}

TEST_F(PickTest, NamedLinesAreNeitherRecordedNorRemembered) {
  const std::u16string name =
      folder_.Write("named.txt", "line a\nline b\nline c\nline d\nline e\nline f\n");
  LastLineNumber = 77;
  const test::Picked named = Pick(name, 10, 0, 1, 4);
  EXPECT_EQ(named.line, u"line e");
  EXPECT_EQ(LastLineNumber, 77);
  EXPECT_EQ(platform_.Calls(test::Op::kStoreOpen), 1);
  EXPECT_EQ(platform_.Calls(test::Op::kStoreSet), 0);
  EXPECT_EQ(platform_.Calls(test::Op::kStoreDelete), 0);
  EXPECT_EQ(StoredHistory(name), std::vector<uint32_t>{});

  // A number of 6 or more lines is no line: the pick is random and recorded.
  platform_.randomValues = {ValueForRank(2, 6)};
  // 6 equals the line count, so it is out of range and the pick is random. With an empty history
  // all 6 lines are eligible, rank 2 gives "line c", and the pick is recorded as the history {2}.
  const test::Picked random = Pick(name, 10, 0, 1, 6);
  EXPECT_EQ(random.line, u"line c");
  EXPECT_EQ(LastLineNumber, 2);
  EXPECT_EQ(StoredHistory(name), std::vector<uint32_t>{2});
}

// The first pick has record off, so LastLineNumber stays 77 and the store stays empty. The second
// is recorded, and it sets LastLineNumber to 2.
TEST_F(PickTest, LastLineNumberFollowsOnlyRecordedRandomPicks) {
  const std::u16string name = folder_.Write("last.txt", "line a\nline b\nline c\n");
  LastLineNumber = 77;
  platform_.randomValues = {ValueForRank(1, 3)};
  EXPECT_EQ(Pick(name, 10, 0, 0).line, u"line b");
  EXPECT_EQ(LastLineNumber, 77);
  EXPECT_EQ(StoredHistory(name), std::vector<uint32_t>{});

  platform_.randomValues = {ValueForRank(2, 3)};
  EXPECT_EQ(Pick(name, 10, 0, 1).line, u"line c");
  EXPECT_EQ(LastLineNumber, 2);

  // Without the store the pick still counts.
  platform_.Fail(test::Op::kStoreOpen, 0);
  platform_.randomValues = {ValueForRank(0, 3)};
  EXPECT_EQ(Pick(name, 10, 0, 1).line, u"line a");
  EXPECT_EQ(LastLineNumber, 0);
}

// fileName and line point at one buffer. The name has to be used before the chosen line overwrites
// it, and the history {0} under the original name shows it was.
TEST_F(PickTest, TheNameMayShareTheLineBuffer) {
  const std::u16string name = folder_.Write("shared.txt", "the only saying, and a long one\n");
  test::LineBuffer buffer(name);
  EXPECT_EQ(PickLine({.fileName = buffer.data(), .line = buffer.data(), .record = true}), 0);
  EXPECT_EQ(buffer.Text(), u"the only saying, and a long one");
  EXPECT_EQ(StoredHistory(name), std::vector<uint32_t>{0});
}

#ifdef _WIN32
// The other handle shares only reading. By the system's sharing rules, the pick can open the file
// only if it asks for read access alone and shares writing and deletion.
TEST_F(PickTest, AFileAnotherProgramHoldsOpenIsReadAllTheSame) {
  // As an editor or a program writing a log holds it, letting others read.
  const std::u16string name = folder_.Write("held.txt", "the only saying\n");
  struct Row {
    const char* what;
    DWORD access;
  };
  const Row rows[] = {{"open for writing", GENERIC_WRITE},
                      {"open to be deleted or renamed", DELETE}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    test::Host().err.clear();
    const HANDLE held = CreateFileW(reinterpret_cast<const wchar_t*>(name.c_str()), row.access,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const test::Picked picked = Pick(name);
    // The handle is closed before the checks, so a failed expectation cannot leave the file held
    // for the next row.
    CloseHandle(held);
    EXPECT_EQ(test::Host().err, u"");
    EXPECT_EQ(picked.result, 0);
    EXPECT_EQ(picked.line, u"the only saying");
  }
}
#endif

}  // namespace
}  // namespace velmora::vatix
