/*
 * Tests the readers that decode a file one block at a time. ReadFileByte fills a block of
 * kBlockSize bytes and moves count and position through it. ReadFileChar decodes from the same
 * state as UTF-16 LE, UTF-8 or a single-byte code page, with PendingUnits carried from one call to
 * the next. The end of the file and a read error are marked by the position values kPositionEnd
 * and kPositionError. A read error writes a message and releases both the file and the block.
 * OpenedFile keeps together the file, block, count, position and pending state that every call
 * must be given. GetErrorText turns a system error code into one line of text.
 */
#include "engine/decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code_pages.h"
#include "tests/support/error_text.h"
#include "tests/support/fake_host.h"
#include "tests/support/fault_platform.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

using test::Error;
using test::FaultPlatform;
using test::Host;
using test::Op;
using namespace std::string_literals;

// One file opened for reading, with its block and read state.
class OpenedFile {
 public:
  // Writes the bytes to data.txt and opens that file. The open error code is not checked, and the
  // block is allocated here.
  OpenedFile(const test::TempFolder& folder, std::string_view bytes)
      : name_(folder.Write("data.txt", bytes)) {
    uint32_t error = 0;
    file.reset(Platform().openRead(name_.c_str(), &error));
    block = AllocateBlock(kBlockSize);
  }
  const char16_t* name() const { return name_.c_str(); }
  int32_t Byte() { return ReadFileByte(&file, name(), &block, &count, &position); }
  char16_t Char(int encoding, int codePageIndex = 0) {
    return ReadFileChar(&file, name(), encoding, codePageIndex, &block, &count, &position,
                        &pending);
  }
  // Every character up to the end of the file.
  std::u16string All(int encoding, int codePageIndex = 0) {
    std::u16string text;
    for (;;) {
      const char16_t c = Char(encoding, codePageIndex);
      // The character returned together with an end or error position is dropped, so it never
      // joins the text.
      if (position == kPositionEnd || position == kPositionError) return text;
      text += c;
    }
  }

  UniqueFile file;
  UniqueBlock block;
  uint32_t count = 0;
  uint32_t position = 0;
  PendingUnits pending;

 private:
  std::u16string name_;
};

class DecodeTest : public testing::Test {
 protected:
  void SetUp() override {
    test::ResetHost();
    Host().variables = {{u"%_batch", u"0"}};
  }
  test::TempFolder folder_;
};

TEST_F(DecodeTest, BytesComeBlockByBlockThenTheEndRepeats) {
  std::string bytes(kBlockSize + 5, '\0');
  // i * 7 makes neighbouring bytes differ, and it runs through every value, so a misplaced byte
  // shows.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
  FaultPlatform platform;
  OpenedFile f(folder_, bytes);
  for (size_t i = 0; i < bytes.size(); ++i) {
    ASSERT_EQ(f.Byte(), uint8_t(bytes[i])) << i;
  }
  // kBlockSize + 5 bytes fill one block and then 5 bytes of the second.
  EXPECT_EQ(f.count, 5u);
  EXPECT_EQ(f.Byte(), -2);
  EXPECT_EQ(f.position, kPositionEnd);
  EXPECT_EQ(f.Byte(), -2);  // the file is tried again and is still at its end
  // There are two reads that return data, one that finds the end, and one more for the repeated
  // read at the end.
  EXPECT_EQ(platform.Calls(Op::kReadBlock), 4);
  EXPECT_EQ(Host().err, u"");
}

TEST_F(DecodeTest, AnEmptyFileEndsAtOnce) {
  OpenedFile f(folder_, "");
  EXPECT_EQ(f.Byte(), -2);
  EXPECT_EQ(f.position, kPositionEnd);
  EXPECT_EQ(f.Byte(), -2);
}

TEST_F(DecodeTest, AMissingArgumentReadsNothing) {
  OpenedFile f(folder_, "abc");
  // 7 is a marker value; refused calls must leave it untouched.
  f.position = 7;
  UniqueFile noFile;
  UniqueBlock noBlock;
  EXPECT_EQ(ReadFileByte(nullptr, f.name(), &f.block, &f.count, &f.position), -1);
  EXPECT_EQ(ReadFileByte(&noFile, f.name(), &f.block, &f.count, &f.position), -1);
  EXPECT_EQ(ReadFileByte(&f.file, nullptr, &f.block, &f.count, &f.position), -1);
  EXPECT_EQ(ReadFileByte(&f.file, f.name(), &noBlock, &f.count, &f.position), -1);
  EXPECT_EQ(ReadFileByte(&f.file, f.name(), &f.block, nullptr, &f.position), -1);
  EXPECT_EQ(ReadFileByte(&f.file, f.name(), &f.block, &f.count, nullptr), -1);
  EXPECT_EQ(f.position, 7u);

  PendingUnits& p = f.pending;
  // ReadFileChar answers a missing argument with 0xFFFF. An empty file handle instead gives 0 (the
  // last of these calls), and still leaves the position alone.
  EXPECT_EQ(ReadFileChar(&f.file, nullptr, kUtf8, 0, &f.block, &f.count, &f.position, &p), 0xFFFF);
  EXPECT_EQ(ReadFileChar(&f.file, f.name(), kUtf8, 0, nullptr, &f.count, &f.position, &p), 0xFFFF);
  EXPECT_EQ(ReadFileChar(&f.file, f.name(), kUtf8, 0, &noBlock, &f.count, &f.position, &p), 0xFFFF);
  EXPECT_EQ(ReadFileChar(&f.file, f.name(), kUtf8, 0, &f.block, nullptr, &f.position, &p), 0xFFFF);
  EXPECT_EQ(ReadFileChar(&f.file, f.name(), kUtf8, 0, &f.block, &f.count, nullptr, &p), 0xFFFF);
  EXPECT_EQ(ReadFileChar(&f.file, f.name(), kUtf8, 0, &f.block, &f.count, &f.position, nullptr),
            0xFFFF);
  EXPECT_EQ(ReadFileChar(&noFile, f.name(), kUtf8, 0, &f.block, &f.count, &f.position, &p), 0);
  EXPECT_EQ(f.position, 7u);
  EXPECT_EQ(Host().err, u"");
  EXPECT_TRUE(f.file && f.block);
}

TEST_F(DecodeTest, AReadErrorIsReportedAndReleasesFileAndBlock) {
  FaultPlatform platform;
  platform.errorTexts[5] = u"Access is denied.\r\n";
  OpenedFile f(folder_, std::string(kBlockSize + 10, 'x'));
  // The first block still arrives whole, so the failure with code 5 hits the next block read; its
  // text was registered above.
  platform.Fail(Op::kReadBlock, 2, 5);
  for (uint32_t i = 0; i < kBlockSize; ++i) ASSERT_EQ(f.Byte(), 'x');
  // A read error gives 0 and sets the error position instead of the end.
  EXPECT_EQ(f.Char(kSingleByte), 0);
  EXPECT_EQ(f.position, kPositionError);
  EXPECT_EQ(f.count, 0u);
  EXPECT_FALSE(f.file);
  EXPECT_FALSE(f.block);
  EXPECT_EQ(platform.OpenFiles(), 0);
  EXPECT_EQ(platform.LiveBlocks(), 0);
  EXPECT_EQ(Host().err, Error(u"Error reading \"" + std::u16string(f.name()) +
                              u"\":\r\nAccess is denied.\r\n"));
}

struct DecodeRow {
  const char* what;
  int encoding;
  uint32_t codePage;  // for single-byte rows
  std::string bytes;
  std::u16string expected;
};

// Names the row in test listings.
void PrintTo(const DecodeRow& row, std::ostream* os) { *os << row.what; }

class DecodeRows : public DecodeTest, public testing::WithParamInterface<DecodeRow> {};

TEST_P(DecodeRows, DecodesAsTabled) {
  const DecodeRow& row = GetParam();
  OpenedFile f(folder_, row.bytes);
  EXPECT_EQ(f.All(row.encoding, CodePageIndex(row.codePage)), row.expected);
  EXPECT_EQ(f.position, kPositionEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DecodeRows,
    testing::Values(
        DecodeRow{"UTF-16 unit", kUtf16Le, 0, "A\0"s, u"A"},
        DecodeRow{"UTF-16 surrogates pass unchanged", kUtf16Le, 0, "\x3D\xD8\x00\xDE"s,
                  u"\xD83D\xDE00"},
        DecodeRow{"UTF-16 mark is a character", kUtf16Le, 0, "\xFF\xFE\x62\0"s, u"\uFEFFb"},
        DecodeRow{"UTF-16 lone last byte is lost", kUtf16Le, 0, "a\0b"s, u"a"},
        DecodeRow{"UTF-8 two bytes", kUtf8, 0, "\xC3\xA9", u"\u00E9"},
        DecodeRow{"UTF-8 three bytes", kUtf8, 0, "\xE2\x80\x9C", u"\u201C"},
        DecodeRow{"UTF-8 bad second byte is consumed", kUtf8, 0,
                  "\xC3"
                  "AB",
                  u"?B"},
        DecodeRow{"UTF-8 three-byte lead swallows a line break", kUtf8, 0, "\xE2\nAB", u"?B"},
        DecodeRow{"UTF-8 lone continuation", kUtf8, 0, "\x80x", u"?x"},
        DecodeRow{"UTF-8 four bytes give a surrogate pair", kUtf8, 0, "\xF0\x9F\x98\x80",
                  u"\U0001F600"},
        DecodeRow{"UTF-8 the last character", kUtf8, 0, "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        DecodeRow{"UTF-8 four-byte overlong form", kUtf8, 0, "\xF0\x8F\xBF\xBF", u"????"},
        DecodeRow{"UTF-8 beyond U+10FFFF", kUtf8, 0, "\xF4\x90\x80\x80", u"????"},
        DecodeRow{"UTF-8 F5 leads nothing", kUtf8, 0, "\xF5\x80\x80\x80", u"????"},
        DecodeRow{"UTF-8 four-byte lead before ASCII", kUtf8, 0,
                  "\xF0\x9F"
                  "A",
                  u"??A"},
        DecodeRow{"UTF-8 four-byte lead before a line end", kUtf8, 0, "\xF0\n\xF0\x9F\x98\r",
                  u"?\n???\r"},
        DecodeRow{"UTF-8 four-byte lead before another lead", kUtf8, 0,
                  "\xF0\x9F\xC3\xA9\xF0\xF0\x9F\x98\x80", u"??\u00E9?\U0001F600"},
        DecodeRow{"UTF-8 four-byte lead cut by the end", kUtf8, 0, "a\xF0\x9F\x98", u"a???"},
        DecodeRow{"UTF-8 overlong zero", kUtf8, 0, "a\xC0\x80z"s, std::u16string(u"a\0z", 3)},
        DecodeRow{"UTF-8 surrogate value unchecked", kUtf8, 0, "\xED\xA0\x80", u"\xD800"},
        DecodeRow{"UTF-8 cut by the end", kUtf8, 0, "ab\xE2\x80", u"ab"},
        DecodeRow{"1252 quote", kSingleByte, 1252, "\x93x\x94", u"\u201Cx\u201D"},
        DecodeRow{"1252 undefined byte", kSingleByte, 1252, "\x81", u"?"},
        DecodeRow{"866 Cyrillic", kSingleByte, 866, "\x80\xAF", u"\u0410\u043F"},
        DecodeRow{"an unknown encoding reads single bytes", 7, 1251, "\xC0", u"\u0410"}),
    [](const testing::TestParamInfo<DecodeRow>& info) { return std::to_string(info.index); });

// A four-byte character or a broken one decodes alike wherever a block ends
// inside it, and the bytes it takes are exact.
TEST_F(DecodeTest, FourByteUtf8AcrossTheEndOfABlock) {
  const std::string tail = "\xF0\x9F\x98\x80\xF0\x9F\x98\n\xF0\x9F\x98\x80";
  // The broken character yields one '?' for each of its three bytes, and the line break after it
  // is kept.
  const std::u16string decoded = u"\U0001F600???\n\U0001F600";
  // The 12-byte tail starts at every offset from lying wholly inside the first block to lying
  // wholly in the second. So the block end falls at each point within it.
  for (size_t before = kBlockSize - 12; before <= kBlockSize; ++before) {
    OpenedFile f(folder_, std::string(before, 'a') + tail);
    EXPECT_EQ(f.All(kUtf8), std::u16string(before, u'a') + decoded) << before;
  }
}

TEST_F(DecodeTest, EveryCodePageKeepsTheLowerHalf) {
  std::string bytes;
  std::u16string expected;
  // All 128 ASCII bytes, including 0, must pass through unchanged on every page.
  for (int b = 0; b < 0x80; ++b) {
    bytes += char(b);
    expected += char16_t(b);
  }
  for (int index = 0; index < kCodePageCount; ++index) {
    OpenedFile f(folder_, bytes);
    EXPECT_EQ(f.All(kSingleByte, index), expected) << SupportedCodePages[index];
  }
}

struct ErrorTextRow {
  const char* what;
  uint32_t code;
  std::optional<std::u16string> systemText;
  std::u16string expected;
};

TEST_F(DecodeTest, ErrorTexts) {
  // A code with no system text is shown signed: 0xDEAD0001 − 2³² = −559087615. System texts lose
  // their trailing line break and trailing blanks, including a no-break space.
  const ErrorTextRow rows[] = {
      {"no code at all", 0xFFFFFFFF, std::nullopt, u"Unknown error"},
      {"a code the system does not know, signed", 0xDEAD0001, std::nullopt, u"Error -559087615"},
      {"the line break goes", 5, u"Access is denied.\r\n", u"Access is denied."},
      {"trailing blanks go, inner ones stay", 6, u"Bad  handle \t \u00A0", u"Bad  handle"},
      {"nothing but white space", 7, u" \r\n", u""},
  };
  for (const ErrorTextRow& row : rows) {
    FaultPlatform platform;
    if (row.systemText) platform.errorTexts[row.code] = *row.systemText;
    char16_t buffer[kErrorTextLength];
    // The '#' fill checks that GetErrorText ends its text with a terminator.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    GetErrorText(row.code, buffer);
    EXPECT_EQ(std::u16string(buffer), row.expected) << row.what;
  }
}

TEST_F(DecodeTest, SystemTextsAreOneVisibleLine) {
  char16_t buffer[kErrorTextLength];
  GetErrorText(2, buffer);  // file not found, on every system
  const std::u16string text = buffer;
  ASSERT_FALSE(text.empty());
  // On failure this prints the length, not the text, which may hold the unwanted line break.
  EXPECT_EQ(text.find_first_of(u"\r\n"), std::u16string::npos) << text.size();
  EXPECT_NE(text.back(), u' ');
}

}  // namespace
}  // namespace velmora::vatix
