/*
 * Checks that SplitBatchLines splits batch file bytes into lines, recognizing and dropping a UTF-8
 * or UTF-16LE byte-order mark. Also checks that ReadBatchFile reads a real file and reports an
 * error for a missing one.
 */
#include "host/batch_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf.h"
#include "tests/support/temp_folder.h"

namespace velmora::vatix {
namespace {

using Lines = std::vector<std::u16string>;

TEST(BatchFileTest, SplitsLinesOfEachEncoding) {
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
  };
  for (const auto& row : rows) {
    // LF and CR LF both end a line, a final line end adds no empty line, and a lone CR stays in
    // the text.
    EXPECT_EQ(SplitBatchLines(row.bytes), row.lines) << row.shows;
  }
}

TEST(BatchFileTest, ReadsAFileAndReportsOneThatIsMissing) {
  const test::TempFolder folder;
  // The name holds a space and a percent sign, and reading must still succeed.
  const std::u16string file = folder.Write("run 100%.btm", "echo one\r\necho two\r\n");

  Lines lines;
  std::u16string error;
  ASSERT_TRUE(ReadBatchFile(file, lines, error)) << ToUtf8(error);
  EXPECT_EQ(lines, (Lines{u"echo one", u"echo two"}));

  // lines and error are reused from the successful read; only the result and a non-empty error are
  // checked.
  EXPECT_FALSE(ReadBatchFile(folder.Name("none.btm"), lines, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace velmora::vatix
