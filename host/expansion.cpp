/*
 * Expands references in a text against a VariableSource: "%%" gives "%", "%name" and "%[name]"
 * give a variable's value, and "%@name[args]" gives a function's value after its arguments are
 * expanded first. A reference that does not complete is copied literally, one character at a time.
 * A nonzero status from the source stops the expansion and is handed back, leaving out partly
 * written.
 */
#include "host/expansion.h"

#include "platform/char_class.h"
#include "platform/utf.h"

namespace velmora::vatix {

namespace {

constexpr size_t npos = std::u16string_view::npos;

// Letters, digits and "_" make up a name; any other character ends it.
bool IsNameChar(char16_t c) { return IsAlnum(c) || c == u'_'; }

size_t NameEnd(std::u16string_view text, size_t from) {
  while (from < text.size() && IsNameChar(text[from])) ++from;
  return from;
}

// The "]" that closes the "[" at open, counting nested pairs.
size_t ClosingBracket(std::u16string_view text, size_t open) {
  // Depth starts at 0 because text[open] is the "[" itself, so "[a[b]c]" reaches 0 at its last
  // "]".
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == u'[') {
      ++depth;
    } else if (text[i] == u']' && --depth == 0) {
      return i;
    }
  }
  return npos;
}

int LookUpName(std::u16string_view name, VariableSource& source, std::u16string& out) {
  // An empty name, as in "%[]", writes nothing and succeeds.
  if (name.empty()) return 0;
  // A leading "_" sends the name to the source's internal variables; any other name is read from
  // the environment.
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
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != u'%' || i + 1 == text.size()) {
      out += text[i++];
      continue;
    }
    const char16_t next = text[i + 1];
    if (next == u'%') {
      out += u'%';
      i += 2;
    } else if (next == u'@') {
      const size_t nameEnd = NameEnd(text, i + 2);
      // "%@" needs a nonempty name followed directly by "[" with a matching "]"; otherwise only
      // the "%" is copied, and scanning resumes at "@".
      const size_t close = nameEnd > i + 2 && nameEnd < text.size() && text[nameEnd] == u'['
                               ? ClosingBracket(text, nameEnd)
                               : npos;
      if (close == npos) {
        out += text[i++];
        continue;
      }
      std::u16string arguments;
      const std::u16string_view raw = text.substr(nameEnd + 1, close - nameEnd - 1);
      // Arguments are expanded before the call, so "%@f[%x]" passes f the value of x.
      if (const int status = ExpandReferences(raw, source, arguments)) return status;
      std::u16string value;
      const std::u16string_view name = text.substr(i + 2, nameEnd - i - 2);
      if (const int status = source.VariableFunction(name, arguments, value)) return status;
      out += value;
      i = close + 1;
    } else if (next == u'[') {
      // Unlike "%@name[...]", this takes the first "]" and counts no nesting.
      const size_t close = text.find(u']', i + 2);
      if (close == npos) {
        out += text[i++];
        continue;
      }
      if (const int status = LookUpName(text.substr(i + 2, close - i - 2), source, out)) {
        return status;
      }
      i = close + 1;
    } else {
      const size_t nameEnd = NameEnd(text, i + 1);
      // A "%" followed by no name character, such as "% " or "%-", stays literal.
      if (nameEnd == i + 1) {
        out += text[i++];
        continue;
      }
      const std::u16string_view name = text.substr(i + 1, nameEnd - i - 1);
      if (const int status = LookUpName(name, source, out)) return status;
      i = nameEnd;
      // An environment variable may close with "%"; an internal one does not.
      if (name.front() != u'_' && i < text.size() && text[i] == u'%') ++i;
    }
  }
  return 0;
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
