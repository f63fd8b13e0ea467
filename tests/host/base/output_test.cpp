/*
 * Checks the host's output path. SurrogateJoiner holds back a trailing high surrogate,
 * LineEndFolder turns CR LF into LF across writes, EncodeRedirected produces UTF-8 or UTF-16LE
 * bytes, and OutputStream combines these to write to a handle. For the life of each test,
 * CapturePlatform replaces the platform's write calls, so the bytes land in its out and err
 * strings; its fields set up the console and full-disk cases.
 */
#include "host/base/output.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/host/base/capture_platform.h"

namespace velmora::vatix {
namespace {

using test::CapturePlatform;

constexpr char16_t kHigh = 0xD83D, kLow = 0xDE00;  // U+1F600

TEST(SurrogateJoinerTest, HoldsAHighSurrogateUntilItsPartner) {
  SurrogateJoiner joiner;
  EXPECT_EQ(joiner.Take(u"ab"), u"ab");
  // A high surrogate at the end of a write yields nothing until the next write, which gets it back
  // in front.
  EXPECT_EQ(joiner.Take(std::u16string(1, kHigh)), u"");
  EXPECT_EQ(joiner.Take(std::u16string(1, kLow) + u"c"), (std::u16string{kHigh, kLow, u'c'}));
  EXPECT_EQ(joiner.Release(), u"");
}

TEST(SurrogateJoinerTest, AHeldUnitGoesOutWithWhateverFollows) {
  SurrogateJoiner joiner;
  EXPECT_EQ(joiner.Take(std::u16string{u'x', kHigh}), u"x");
  // The held unit is released in front of y even though y is not a low surrogate.
  EXPECT_EQ(joiner.Take(u"y"), (std::u16string{kHigh, u'y'}));
  EXPECT_EQ(joiner.Take(std::u16string{kHigh}), u"");
  // Release hands back a held unit once, and after that nothing.
  EXPECT_EQ(joiner.Release(), std::u16string{kHigh});
  EXPECT_EQ(joiner.Release(), u"");
}

TEST(LineEndFolderTest, FoldsCrLfAcrossWrites) {
  const struct {
    const char* shows;
    std::vector<std::u16string> writes;
    std::u16string folded;
  } rows[] = {
      {"CR LF in one write", {u"a\r\nb\r\n"}, u"a\nb\n"},
      {"CR LF split across two writes", {u"a\r", u"\nb"}, u"a\nb"},
      {"a lone CR stays", {u"a\rb\r"}, u"a\rb\r"},
      {"a CR before CR LF stays", {u"a\r", u"\r", u"\n"}, u"a\r\n"},
      {"a bare LF stays", {u"\n\n"}, u"\n\n"},
  };
  for (const auto& row : rows) {
    // A fresh folder for each row. Release at the end flushes a CR still held when the writes
    // stop; in the "CR before CR LF" row the first CR is passed on unchanged when another CR
    // follows, and only the second CR folds with the LF.
    LineEndFolder folder;
    std::u16string out;
    for (const std::u16string& write : row.writes) out += folder.Take(write);
    out += folder.Release();
    EXPECT_EQ(out, row.folded) << row.shows;
  }
}

TEST(OutputEncodingTest, RedirectedTextIsEncodedUnitForUnit) {
  const std::u16string text = {u'A', u'\r', u'\n', 0xFEFF, 0x00E9, kHigh, kLow, u'\n'};
  // The byte-order mark and the line ends are encoded like any other unit. The surrogate pair
  // becomes one four-byte UTF-8 character, while UTF-16LE keeps both units.
  EXPECT_EQ(EncodeRedirected(text, OutputForm::kUtf8),
            std::string("A\r\n\xEF\xBB\xBF\xC3\xA9\xF0\x9F\x98\x80\n"));
  EXPECT_EQ(EncodeRedirected(text, OutputForm::kUtf16Le),
            std::string("A\0\r\0\n\0\xFF\xFE\xE9\0\x3D\xD8\x00\xDE\n\0", 16));
}

TEST(OutputStreamTest, LineEndsFollowTheHostOnTerminalAndUtf8) {
  // The folded LF is written out as the host's line end, so the expectations follow kLineEnd.
  const std::string lineEnd = kLineEnd == u"\n" ? "\n" : "\r\n";
  for (const bool console : {false, true}) {
    CapturePlatform capture;
    capture.console = console;
    {
      // The stream is destroyed at the end of this block, flushing anything still held before
      // capture.out is read.
      OutputStream out(CapturePlatform::Handle(StdStream::kOutput), false);
      out.Write(u"a\r");
      out.Write(u"\nb\r\n");
    }
    const std::string expected = "a" + lineEnd + "b" + lineEnd;
    if (console) {
      std::string units;
      // On a console each byte becomes a UTF-16 unit with a zero high byte, matching how
      // CapturePlatform stores console text.
      for (const char c : expected) units += std::string{c, 0};
      EXPECT_EQ(capture.out, units) << "terminal";
    } else {
      EXPECT_EQ(capture.out, expected) << "UTF-8";
    }
  }
}

TEST(OutputStreamTest, AFailedWriteIsKept) {
  CapturePlatform capture;
  OutputStream out(CapturePlatform::Handle(StdStream::kOutput), false);
  out.Write(u"a");
  EXPECT_FALSE(out.failed());
  capture.full = true;
  out.Write(u"b");
  capture.full = false;
  out.Write(u"c");
  // failed stays true even after a later write succeeds.
  EXPECT_TRUE(out.failed());
}

TEST(OutputStreamTest, UnicodeOptionWritesUtf16LittleEndian) {
  CapturePlatform capture;
  {
    // true asks for UTF-16LE output, and in that form CR LF is not folded.
    OutputStream out(CapturePlatform::Handle(StdStream::kOutput), true);
    out.Write(u"Hi\r");
    out.Write(u"\n");
  }
  EXPECT_EQ(capture.out, std::string("H\0i\0\r\0\n\0", 8)) << "CR LF kept";
}

TEST(OutputStreamTest, SplitPairComesOutAsOneCharacter) {
  CapturePlatform capture;
  OutputStream out(CapturePlatform::Handle(StdStream::kOutput), false);
  out.Write(std::u16string(1, kHigh));
  EXPECT_EQ(capture.out, "");
  out.Write(std::u16string(1, kLow));
  EXPECT_EQ(capture.out, "\xF0\x9F\x98\x80");
}

TEST(OutputStreamTest, LoneHighSurrogateIsFlushedAsReplacement) {
  CapturePlatform capture;
  {
    OutputStream out(CapturePlatform::Handle(StdStream::kOutput), false);
    out.Write(u"a" + std::u16string(1, kHigh));
  }
  // The held high surrogate is flushed when the stream is destroyed, and comes out as U+FFFD in
  // UTF-8.
  EXPECT_EQ(capture.out, "a\xEF\xBF\xBD");
}

TEST(OutputStreamTest, ConsoleGetsWideTextWhateverTheOption) {
  CapturePlatform capture;
  capture.console = true;
  OutputStream out(CapturePlatform::Handle(StdStream::kError), false);
  // On a console the text goes out as UTF-16 units even with the option false, the split pair
  // arrives joined, and only err receives bytes.
  out.Write(std::u16string{u'x', kHigh});
  out.Write(std::u16string{kLow});
  EXPECT_EQ(capture.err, std::string("x\0\x3D\xD8\x00\xDE", 6));
  EXPECT_EQ(capture.out, "");
}

}  // namespace
}  // namespace velmora::vatix
