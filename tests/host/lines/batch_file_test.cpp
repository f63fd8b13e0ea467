/*
 * Checks BatchFile line reading. ReadAll writes nothing itself: it opens a file that a test wrote
 * into a temporary folder, then calls Next until it returns false. It collects every line and the
 * error that ended the reading. The cases cover line ends, byte-order marks, undecodable bytes and
 * the kMaxLineLength limit.
 */
#include "host/lines/batch_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

using Lines = std::vector<std::u16string>;

// The lines of a file holding the bytes, and what ended the reading.
struct Reading {
  Lines lines;
  std::u16string error;
};

// If Open fails, the result has no lines and carries Open's error. Otherwise the loop runs until
// Next returns false, and an empty error then means a clean end of file.
Reading ReadAll(const std::u16string& file) {
  Reading reading;
  BatchFile batch;
  if (!batch.Open(file, reading.error)) return reading;
  std::u16string line;
  while (batch.Next(line, reading.error)) reading.lines.push_back(line);
  return reading;
}

TEST(BatchFileTest, SplitsLinesOfEachEncoding) {
  const test::TempFolder folder;
  // A line of exactly kMaxLineLength characters must still be accepted; one more character is the
  // failing case in the next test.
  const std::string longLine(kMaxLineLength, 'x');
  const struct {
    const char* shows;
    std::string bytes;
    Lines lines;
  } rows[] = {
      {"empty file", "", {}},
      {"LF and CR LF", "echo a\r\nrem b\necho c\r\n", {u"echo a", u"rem b", u"echo c"}},
      {"last line without its end", "a\nb", {u"a", u"b"}},
      {"blank lines keep their numbers", "\n\r\nx\n", {u"", u"", u"x"}},
      {"a lone CR is text", "a\rb\n", {u"a\rb"}},
      {"UTF-8 byte-order mark skipped", "\xEF\xBB\xBF\xC3\xA9\n", {u"\u00E9"}},
      {"UTF-16LE with its mark",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0\xE9\0",
                   10),
       {u"a", u"\u00E9"}},
      {"a byte that is not UTF-8 kept", "caf\xE9\n", {u"caf\xDCE9"}},
      {"a line as long as a line may be", longLine + "\r\nb", {FromUtf8(longLine), u"b"}},
  };
  // The UTF-16 row passes its length, 10, because its zero bytes would otherwise end the literal.
  // The lone byte E9 comes back as the single unit U+DCE9, as the row expects.
  for (const auto& row : rows) {
    const Reading reading = ReadAll(folder.Write("lines.btm", row.bytes));
    EXPECT_EQ(reading.lines, row.lines) << row.shows;
    EXPECT_EQ(reading.error, u"") << row.shows;
  }
}

TEST(BatchFileTest, ALineTooLongEndsTheFileWithAnError) {
  const test::TempFolder folder;
  const std::string tooLong(kMaxLineLength + 1, 'x');
  const struct {
    const char* shows;
    std::string bytes;
    size_t linesBefore;
  } rows[] = {
      {"one character too many", "echo a\n" + tooLong + "\necho b\n", 1},
      {"the last line, without its end", "echo a\necho b\n" + tooLong, 2},
      {"many times the limit", std::string(20 * kMaxLineLength, '\0'), 0},
  };
  for (const auto& row : rows) {
    const Reading reading = ReadAll(folder.Write("long.btm", row.bytes));
    EXPECT_EQ(reading.lines.size(), row.linesBefore) << row.shows;
    EXPECT_EQ(reading.error, TooLongLine(int(row.linesBefore) + 1)) << row.shows;
  }
}

TEST(BatchFileTest, AMissingFileIsReported) {
  const test::TempFolder folder;
  // Name only builds a path inside the folder; it creates no file, so Open must fail with a
  // non-empty error.
  const Reading reading = ReadAll(folder.Name("none.btm"));
  EXPECT_TRUE(reading.lines.empty());
  EXPECT_FALSE(reading.error.empty());
}

}  // namespace
}  // namespace velmora::vatix
