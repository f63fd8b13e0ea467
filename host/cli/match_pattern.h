// The pattern of --match, refused where a matcher that backtracks could take
// time or memory out of all proportion to the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_pattern.h"

namespace velmora::vatix {

// The longest pattern taken, in UTF-16 units: the compiled form grows with
// it, and a sayings line holds at most 8191 characters anyway.
inline constexpr size_t kMaxPatternLength = 1000;
// The most copies that nested repeat counts ("(a{1,10}){1,10}") may make of
// any part of the pattern: the compiler writes out each copy, and over a
// part that can match nothing ("(x?){1,300}") takes time with their cube.
inline constexpr uint64_t kMaxRepeatCopies = 100;

// Compiles pattern, an extended regular expression, into compiled. option is
// the option as the user typed it, for the messages. The pattern's own
// faults are reported as the compiler finds them in it alone; what it
// matches is then found by "^.*(pattern)", which glibc matches in time that
// grows with the line rather than with its square. False, with the message,
// for a pattern too long, with back-references (which can take exponential
// time), with repeat counts that multiply past kMaxRepeatCopies, holding a
// NUL, or one the compiler refuses.
bool CompileMatchPattern(std::u16string_view pattern, bool ignoreCase, std::u16string_view option,
                         TextPattern& compiled, std::u16string& error);

}  // namespace velmora::vatix
