#include "host/lines/expansion.h"

#include <vector>

#include "platform/char_class.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

constexpr size_t npos = std::u16string_view::npos;

bool IsNameChar(char16_t c) { return IsAlnum(c) || c == u'_'; }

size_t NameEnd(std::u16string_view text, size_t from) {
  while (from < text.size() && IsNameChar(text[from])) ++from;
  return from;
}

// Where the brackets of a text close, found once, so that matching stays
// linear however deeply the brackets nest.
class Brackets {
 public:
  explicit Brackets(std::u16string_view text)
      : closing_(text.size(), npos), nextClose_(text.size() + 1, npos) {
    std::vector<size_t> open;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'[') {
        open.push_back(i);
      } else if (text[i] == u']' && !open.empty()) {
        closing_[open.back()] = i;
        open.pop_back();
      }
    }
    for (size_t i = text.size(); i-- > 0;) {
      nextClose_[i] = text[i] == u']' ? i : nextClose_[i + 1];
    }
  }
  // The "]" that closes the "[" at open, counting nested pairs, or npos.
  size_t Closing(size_t open) const { return closing_[open]; }
  // The first "]" at from or after it, or npos.
  size_t NextClose(size_t from) const { return nextClose_[from]; }

 private:
  std::vector<size_t> closing_;
  std::vector<size_t> nextClose_;
};

// A variable function whose arguments are being expanded.
struct PendingCall {
  std::u16string_view name;
  size_t close;  // the "]" that ends its arguments
  std::u16string arguments;
};

int LookUpName(std::u16string_view name, VariableSource& source, std::u16string& out) {
  if (name.empty()) return 0;
  if (name.front() == u'_') {
    std::u16string value;
    if (const int status = source.InternalVariable(name, value)) return status;
    out += value;
  } else {
    out += source.EnvironmentVariable(name);
  }
  return 0;
}

}  // namespace

int ExpandReferences(std::u16string_view text, VariableSource& source, std::u16string& out) {
  const Brackets brackets(text);
  // Nested functions wait here instead of on the call stack, which deep
  // nesting would overflow; the innermost is last.
  std::vector<PendingCall> calls;
  size_t i = 0;
  for (;;) {
    std::u16string& to = calls.empty() ? out : calls.back().arguments;
    const size_t end = calls.empty() ? text.size() : calls.back().close;
    if (i == end) {
      if (calls.empty()) return 0;
      const PendingCall call = std::move(calls.back());
      calls.pop_back();
      std::u16string value;
      if (const int status = source.VariableFunction(call.name, call.arguments, value)) {
        return status;
      }
      (calls.empty() ? out : calls.back().arguments) += value;
      i = call.close + 1;
      continue;
    }
    if (text[i] != u'%' || i + 1 == end) {
      to += text[i++];
      continue;
    }
    const char16_t next = text[i + 1];
    if (next == u'%') {
      to += u'%';
      i += 2;
    } else if (next == u'@') {
      const size_t nameEnd = NameEnd(text, i + 2);
      const size_t close = nameEnd > i + 2 && nameEnd < end && text[nameEnd] == u'['
                               ? brackets.Closing(nameEnd)
                               : npos;
      if (close == npos) {
        to += text[i++];
        continue;
      }
      calls.push_back({text.substr(i + 2, nameEnd - i - 2), close, {}});
      i = nameEnd + 1;
    } else if (next == u'[') {
      const size_t close = brackets.NextClose(i + 2);
      if (close == npos || close >= end) {
        to += text[i++];
        continue;
      }
      if (const int status = LookUpName(text.substr(i + 2, close - i - 2), source, to)) {
        return status;
      }
      i = close + 1;
    } else {
      const size_t nameEnd = NameEnd(text, i + 1);
      if (nameEnd == i + 1) {
        to += text[i++];
        continue;
      }
      const std::u16string_view name = text.substr(i + 1, nameEnd - i - 1);
      if (const int status = LookUpName(name, source, to)) return status;
      i = nameEnd;
      // An environment variable may close with "%"; an internal one does not.
      if (name.front() != u'_' && i < end && text[i] == u'%') ++i;
    }
  }
}

int ExpandInPlace(char16_t* text, VariableSource& source) {
  if (!text) return 0;
  size_t length = 0;
  while (length < kExpansionCapacity && text[length]) ++length;
  std::u16string expanded;
  if (const int status = ExpandReferences(std::u16string_view(text, length), source, expanded)) {
    return status;
  }
  Copy16(text, kExpansionCapacity, expanded);
  return 0;
}

}  // namespace velmora::vatix
