// Generated lines for the properties a transformation keeps over any line:
// repeatable, mostly short, some up to the full capacity, drawn from the
// characters the transformations react to and some they must leave alone.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "abi/limits.h"
#include "tests/format/readable_line.h"
#include "tests/support/line_buffer.h"

namespace velmora::vatix::test {

inline constexpr int kLinesPerProperty = 3000;

inline constexpr std::u16string_view kFormatAlphabet =
    u"abcdefghijklmnopqrstuvwxyzAEIOU0123456789      \t\t--''\"\".,;\\\r\n"
    u"\u00A7\u00B6\u00A0\u00BD\u2153\u0101\u00E9\u2014\u00AB";

// Repeatable lines: a fixed seed and raw generator output only, so every
// standard library draws the same ones.
class LineGenerator {
 public:
  LineGenerator() : random_(20240611) {}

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

inline std::u16string Without(std::u16string_view text, std::u16string_view drop) {
  std::u16string kept;
  for (const char16_t c : text) {
    if (drop.find(c) == std::u16string_view::npos) kept += c;
  }
  return kept;
}

// A transformation, and the characters without which it leaves a line alone.
struct Transformation {
  const char* name;
  std::u16string_view triggers;
  void (*run)(char16_t* line, LineGenerator& generate);
};

// Generated lines without any of the triggers come back unchanged.
inline void ExpectLinesWithoutTriggersUnchanged(const Transformation& transformation,
                                                LineGenerator& generate) {
  SCOPED_TRACE(transformation.name);
  const std::u16string alphabet = Without(kFormatAlphabet, transformation.triggers);
  for (int i = 0; i < kLinesPerProperty; ++i) {
    const std::u16string input = generate.Line(alphabet);
    LineBuffer line(input);
    transformation.run(line.data(), generate);
    ASSERT_EQ(Show(line.Text()), Show(input));
  }
}

}  // namespace velmora::vatix::test
