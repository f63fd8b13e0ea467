// An extended regular expression (the dialect of grep -E), matched against
// whole lines of text. Where the system has no such matcher, Compile says
// so and nothing matches.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velmora::vatix {

class TextPattern {
 public:
  TextPattern();
  ~TextPattern();
  TextPattern(const TextPattern&) = delete;
  TextPattern& operator=(const TextPattern&) = delete;

  // False, with the system's reason in error, for a pattern it cannot take.
  // A pattern compiled before is dropped either way.
  bool Compile(std::u16string_view pattern, bool ignoreCase, std::u16string& error);
  // Whether the pattern matches anywhere in line.
  bool Matches(std::u16string_view line) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace velmora::vatix
