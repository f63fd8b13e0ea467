// Sayings files made from fortune collections.
#pragma once

#include <string>
#include <vector>

namespace velmora::vatix {

// The sayings of a collection's lines: sayings of several lines separated
// by lines that hold "%". Each becomes one line, its line breaks written as
// the line-break mark; a last line "-- Name" (or "— Name", after any blanks),
// with the indented lines that may follow it, becomes the attribution after
// the attribution mark. Blank lines around a saying are dropped, and so are
// sayings that hold nothing but blanks.
std::vector<std::u16string> SayingsFromFortunes(const std::vector<std::u16string>& lines);

}  // namespace velmora::vatix
