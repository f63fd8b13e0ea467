// Properties every transformation keeps, checked over many generated lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "format/tabs_and_marks.h"
#include "format/typographic_quotes.h"
#include "format/word_wrap.h"
#include "line_buffer.h"
#include "tests/support/fault_platform.h"

namespace velmora::vatix {
namespace {

using test::LineBuffer;
using test::Show;

constexpr int kLinesPerProperty = 3000;
constexpr char16_t kMark = kLineBreakMark;

// Characters the transformations react to, and some they must leave alone.
constexpr std::u16string_view kAlphabet =
    u"abcdefghijklmnopqrstuvwxyzAEIOU0123456789      \t\t--''\"\".,;\\\r\n"
    u"\u00A7\u00B6\u00A0\u00BD\u2153\u0101\u00E9\u2014\u00AB";

// Repeatable lines: raw generator output only, so every standard library
// draws the same ones.
class LineGenerator {
 public:
  explicit LineGenerator(uint32_t seed) : random_(seed) {}

  uint32_t Below(uint32_t bound) { return random_() % bound; }

  // Mostly short lines, some up to the full capacity.
  std::u16string Line(std::u16string_view alphabet) {
    const uint32_t length = Below(8) == 0 ? Below(MAX_ARG_LEN) : Below(300);
    std::u16string line;
    for (uint32_t i = 0; i < length; ++i) line += alphabet[Below(uint32_t(alphabet.size()))];
    return line;
  }

  // Widths the callers pass: 1 to 256 and now and then a wide console.
  int Width() { return Below(10) == 0 ? int(1 + Below(2000)) : int(1 + Below(256)); }

 private:
  std::mt19937 random_;
};

std::u16string Without(std::u16string_view text, std::u16string_view drop) {
  std::u16string kept;
  for (const char16_t c : text) {
    if (drop.find(c) == std::u16string_view::npos) kept += c;
  }
  return kept;
}

// Quote settings stay at their defaults whatever the real environment holds.
class FormatProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char16_t* name : {u"OPENQUOTE", u"CLOSEQUOTE", u"OPENSQUOTE", u"CLOSESQUOTE",
                                 u"APOSTROPHE", u"PRIME", u"DOUBLEPRIME", u"'OKINA"}) {
      platform_.environment[name] = std::nullopt;
    }
  }

  test::FaultPlatform platform_;
  LineGenerator generate_{20240611};
};

TEST_F(FormatProperties, EveryResultIsTerminatedWithinCapacity) {
  for (int i = 0; i < kLinesPerProperty; ++i) {
    const std::u16string input = generate_.Line(kAlphabet);
    const int tabSize = int(generate_.Below(22));
    const int breakMarkFlag = int(generate_.Below(2));
    const int typographic = int(generate_.Below(2));
    const int width = generate_.Width();
    SCOPED_TRACE(Show(input));
    LineBuffer line(input);
    ExpandTabs(line.data(), tabSize, breakMarkFlag);
    ASSERT_GE(line.Length(), 0) << "ExpandTabs, tab size " << tabSize;
    TypographicQuotes(line.data());
    ASSERT_GE(line.Length(), 0) << "TypographicQuotes";
    SetOffAttribution(line.data(), typographic);
    ASSERT_GE(line.Length(), 0) << "SetOffAttribution";
    WordWrap(line.data(), width);
    ASSERT_GE(line.Length(), 0) << "WordWrap, width " << width;
    MarksToNewlines(line.data());
    ASSERT_GE(line.Length(), 0) << "MarksToNewlines";
  }
}

// Lines without marks, so that every mark in the result was inserted. Each
// output line is some hard cuts of exactly the width, then, unless it is the
// last, a line ended by a mark of half the width to the width minus one.
TEST_F(FormatProperties, WrappedLinesKeepTheirLengthBounds) {
  const std::u16string alphabet = Without(kAlphabet, u"\u00A7\u00B6");
  for (int i = 0; i < kLinesPerProperty; ++i) {
    const std::u16string input = generate_.Line(alphabet).substr(0, 4000);
    const int width = generate_.Width();
    SCOPED_TRACE(Show(input) + " width " + std::to_string(width));
    LineBuffer line(input);
    ASSERT_EQ(WordWrap(line.data(), width), 0);
    const std::u16string output = line.Text();
    size_t start = 0;
    for (size_t end = output.find(kMark); end != std::u16string::npos;
         start = end + 1, end = output.find(kMark, start)) {
      const int tail = int((end - start) % width);
      EXPECT_GE(tail, width / 2) << "line at " << start;
      EXPECT_LE(tail, width - 1) << "line at " << start;
    }
    // Wrapping only inserts marks and drops white space.
    const std::u16string_view space = u" \t\r\n\u00A0";
    EXPECT_EQ(Show(Without(output, std::u16string(space) + kMark)), Show(Without(input, space)));
  }
}

struct Transformation {
  const char* name;
  std::u16string_view triggers;
  void (*run)(char16_t* line, LineGenerator& generate);
};

const Transformation kTransformations[] = {
    {"ExpandTabs", u"\t",
     [](char16_t* line, LineGenerator& generate) {
       ExpandTabs(line, int(1 + generate.Below(20)), int(generate.Below(2)));
     }},
    {"HideAttribution", u"\u00A7", [](char16_t* line, LineGenerator&) { HideAttribution(line); }},
    {"SetOffAttribution", u"\u00A7",
     [](char16_t* line, LineGenerator& generate) {
       SetOffAttribution(line, int(generate.Below(2)));
     }},
    {"MarksToNewlines", u"\u00A7\u00B6",
     [](char16_t* line, LineGenerator&) { MarksToNewlines(line); }},
    // Without hyphens there is no double hyphen either.
    {"TypographicQuotes", u"\"'-", [](char16_t* line, LineGenerator&) { TypographicQuotes(line); }},
    // Without white space and marks there are only hard cuts, which add nothing.
    {"WordWrap", u" \t\r\n\u00A0\u00B6",
     [](char16_t* line, LineGenerator& generate) { WordWrap(line, generate.Width()); }},
};

TEST_F(FormatProperties, LinesWithoutTriggersStayUnchanged) {
  for (const Transformation& transformation : kTransformations) {
    SCOPED_TRACE(transformation.name);
    const std::u16string alphabet = Without(kAlphabet, transformation.triggers);
    for (int i = 0; i < kLinesPerProperty; ++i) {
      const std::u16string input = generate_.Line(alphabet);
      LineBuffer line(input);
      transformation.run(line.data(), generate_);
      ASSERT_EQ(Show(line.Text()), Show(input));
    }
  }
}

}  // namespace
}  // namespace velmora::vatix
