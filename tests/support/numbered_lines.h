// A sayings file whose lines tell their own number, so that a test sees
// which line a pick chose: line k reads "l" and k.
#pragma once

#include <cstdint>
#include <string>

#include "platform/utf.h"

namespace velmora::vatix::test {

// The text of line k of NumberedLines.
inline std::u16string NumberedLine(uint32_t k) { return u"l" + FromUtf8(std::to_string(k)); }

// The file's bytes: count numbered lines, each ended by LF.
inline std::string NumberedLines(uint32_t count) {
  std::string text;
  for (uint32_t k = 0; k < count; ++k) text += ToUtf8(NumberedLine(k)) + "\n";
  return text;
}

}  // namespace velmora::vatix::test
