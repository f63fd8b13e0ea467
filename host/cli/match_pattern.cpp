#include "host/cli/match_pattern.h"

#include <algorithm>
#include <vector>

namespace velmora::vatix {

namespace {

std::u16string Number(uint64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Where a bracket expression that opens at start ends (the index of its
// "]"), or the pattern's length when it does not: "]" first is a member,
// and "[:alpha:]", "[=a=]" and "[.-.]" hold their own "]".
size_t BracketEnd(std::u16string_view pattern, size_t start) {
  size_t at = start + 1;
  if (at < pattern.size() && pattern[at] == u'^') ++at;
  if (at < pattern.size() && pattern[at] == u']') ++at;
  for (; at < pattern.size() && pattern[at] != u']'; ++at) {
    const char16_t kind = at + 1 < pattern.size() ? pattern[at + 1] : 0;
    if (pattern[at] == u'[' && (kind == u':' || kind == u'=' || kind == u'.')) {
      const size_t close = pattern.find(std::u16string{kind, u']'}, at + 2);
      if (close == pattern.npos) return pattern.size();
      at = close + 1;
    }
  }
  return at;
}

// The largest count of a bound "{m}", "{m,}" or "{m,n}" at start, and its
// end; false when none stands there (the compiler judges it).
bool ReadBound(std::u16string_view pattern, size_t start, uint64_t& count, size_t& end) {
  count = 0;
  uint64_t number = 0;
  size_t at = start + 1;
  for (; at < pattern.size(); ++at) {
    if (IsDigit(pattern[at])) {
      // Past the limit, the number's size no longer matters.
      number = std::min<uint64_t>(number * 10 + (pattern[at] - u'0'), kMaxRepeatCopies + 1);
      count = std::max(count, number);
    } else if (pattern[at] == u',') {
      number = 0;
    } else {
      break;
    }
  }
  if (at == pattern.size() || pattern[at] != u'}') return false;
  end = at;
  return true;
}

// What nesting makes of the pattern: the most copies of any part, and
// whether it holds a back-reference; and the pattern with each ")" that
// closes no group (a literal, as in grep -E) written "\)", so that the
// wrapping's own parentheses keep its meaning.
struct Growth {
  uint64_t copies = 1;
  bool backReference = false;
  std::u16string balanced;
};

Growth Measure(std::u16string_view pattern) {
  struct Level {
    uint64_t most = 1;  // the most copies of anything inside
    uint64_t last = 1;  // the copies of the last piece, which a bound multiplies
  };
  std::vector<Level> levels(1);
  Growth growth;
  const auto piece = [&levels](uint64_t copies) {
    levels.back().last = copies;
    levels.back().most = std::max(levels.back().most, copies);
  };
  size_t copied = 0;  // the pattern up to here is in balanced
  for (size_t at = 0; at < pattern.size(); ++at) {
    const char16_t c = pattern[at];
    if (c == u')' && levels.size() == 1) {
      growth.balanced += pattern.substr(copied, at - copied);
      growth.balanced += u"\\";
      copied = at;
      piece(1);
    } else if (c == u'\\') {
      if (at + 1 < pattern.size() && pattern[at + 1] >= u'1' && pattern[at + 1] <= u'9') {
        growth.backReference = true;
      }
      ++at;
      piece(1);
    } else if (c == u'[') {
      at = BracketEnd(pattern, at);
      piece(1);
    } else if (c == u'(') {
      levels.push_back({});
    } else if (c == u')' && levels.size() > 1) {
      const uint64_t inside = levels.back().most;
      levels.pop_back();
      piece(inside);
    } else if (c == u'{') {
      uint64_t count = 0;
      size_t end = 0;
      if (!ReadBound(pattern, at, count, end)) continue;
      piece(std::min(levels.back().last * std::max<uint64_t>(count, 1), kMaxRepeatCopies + 1));
      at = end;
    } else {
      piece(1);
    }
  }
  growth.balanced += pattern.substr(copied);
  for (const Level& level : levels) growth.copies = std::max(growth.copies, level.most);
  return growth;
}

}  // namespace

bool CompileMatchPattern(std::u16string_view pattern, bool ignoreCase, std::u16string_view option,
                         TextPattern& compiled, std::u16string& error) {
  const std::u16string named(option);
  if (pattern.size() > kMaxPatternLength) {
    error = named + u" takes a pattern of at most " + Number(kMaxPatternLength) +
            u" characters, not " + Number(pattern.size());
    return false;
  }
  if (pattern.find(u'\0') != pattern.npos) {
    error = named + u" takes no NUL character in its pattern";
    return false;
  }
  const Growth growth = Measure(pattern);
  if (growth.backReference) {
    error = named + u" takes no back-reference (\\1 to \\9): matching one can take " +
            u"time that grows exponentially with the line";
    return false;
  }
  if (growth.copies > kMaxRepeatCopies) {
    error = named + u" takes no pattern whose repeat counts multiply to more than " +
            Number(kMaxRepeatCopies);
    return false;
  }
  std::u16string reason;
  if (!compiled.Compile(pattern, ignoreCase, reason) ||
      !compiled.Compile(u"^.*(" + growth.balanced + u")", ignoreCase, reason)) {
    error = named + u": \"" + std::u16string(pattern) + u"\" is no extended regular " +
            u"expression: " + reason;
    return false;
  }
  return true;
}

}  // namespace velmora::vatix
