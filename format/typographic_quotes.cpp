#include "format/typographic_quotes.h"

#include <cstdint>
#include <string_view>

#include "format/scratch_line.h"
#include "format/tabs_and_marks.h"
#include "parsing/parse_number.h"
#include "platform/char_class.h"
#include "platform/platform.h"

namespace velmora::vatix {

namespace {
constexpr uint32_t kValueCapacity = 1024;
// Control characters make no sense as quote marks.
constexpr uint32_t kLowestCode = 32;
constexpr uint32_t kHighestCode = 65535;
}  // namespace

int GetEnvChar(const char16_t* name, char16_t* target) {
  if (!name || !name[0] || !target) return 0;
  char16_t value[kValueCapacity] = {};
  const uint32_t length = Platform().getEnv(name, value, kValueCapacity);
  // Absent, empty, or longer than any sensible setting: keep the default.
  if (length == 0 || length >= kValueCapacity) return 0;
  // A single digit is read as a number below 32, so never as the digit.
  if (length == 1 && value[0] >= kLowestCode && !IsDigit(value[0])) {
    *target = value[0];
    return 0;
  }
  const char16_t* number = value;
  while (IsSpace(*number)) ++number;
  uint32_t code = 0;
  if (!IsDigit(*number) || ParseNumber(number, &code) != 0) return -1;
  if (code < kLowestCode || code > kHighestCode) return -1;
  *target = char16_t(code);
  return 0;
}

namespace {

// Words that begin with an apostrophe, so that it is no opening quote.
constexpr std::u16string_view kElisions[] = {
    u"'cos",   u"'cus",    u"'em",       u"'mid",   u"'mongst", u"'n",         u"'n'",
    u"'neath", u"'tain't", u"'til",      u"'tis",   u"'tisn't", u"'twas",      u"'twasn't",
    u"'tween", u"'twere",  u"'tweren't", u"'twixt", u"'twould", u"'twouldn't", u"'un",
};
// No word longer than the longest elision can match.
constexpr int kLongestElision = 11;

}  // namespace

int IsElision(const char16_t* text) {
  if (!text || !text[0]) return 0;
  char16_t word[kLongestElision] = {};
  int length = 0;
  for (const char16_t* p = text;; ++p) {
    char16_t c = ToLowerAscii(*p);
    if (c == u'\u2018' || c == u'\u2019') c = u'\'';
    if (c != u'\'' && !IsAlpha(c)) break;
    if (length == kLongestElision) return 0;
    word[length++] = c;
  }
  const std::u16string_view found(word, length);
  for (const std::u16string_view elision : kElisions) {
    if (found == elision) return 1;
  }
  return 0;
}

namespace {
// The plain vowels and those with a macron, as Hawaiian and Maori write them.
constexpr char16_t kVowels[] = u"aeiou\u0100\u0101\u0112\u0113\u012A\u012B\u014C\u014D\u016A\u016B";
}  // namespace

int IsVowel(char16_t c) {
  const char16_t folded = ToLowerAscii(c);
  for (const char16_t* v = kVowels; *v; ++v) {
    if (*v == folded) return 1;
  }
  return 0;
}

namespace {

constexpr char16_t kEmDash = u'\u2014';

// The substitutes, each open to an override from the environment variable
// of its name.
struct QuoteSettings {
  char16_t openQuote = u'\u201C';
  char16_t closeQuote = u'\u201D';
  char16_t openSingleQuote = u'\u2018';
  char16_t closeSingleQuote = u'\u2019';
  char16_t apostrophe = u'\u2019';
  // Primes after numbers stay straight unless the user picks others.
  char16_t prime = u'\'';
  char16_t doublePrime = u'"';
  char16_t okina = u'\u2018';
};

QuoteSettings ReadQuoteSettings() {
  QuoteSettings settings;
  GetEnvChar(u"OPENQUOTE", &settings.openQuote);
  GetEnvChar(u"CLOSEQUOTE", &settings.closeQuote);
  GetEnvChar(u"OPENSQUOTE", &settings.openSingleQuote);
  GetEnvChar(u"CLOSESQUOTE", &settings.closeSingleQuote);
  GetEnvChar(u"APOSTROPHE", &settings.apostrophe);
  GetEnvChar(u"PRIME", &settings.prime);
  GetEnvChar(u"DOUBLEPRIME", &settings.doublePrime);
  GetEnvChar(u"'OKINA", &settings.okina);
  return settings;
}

// Ends a line of the shown text; a double quotation never spans one.
bool IsLineEnd(char16_t c) {
  return c == u'\r' || c == u'\n' || c == kLineBreakMark || c == kAttributionMark;
}

bool IsLineBoundary(char16_t c) { return c == 0 || IsLineEnd(c); }

bool IsNumberChar(char16_t c) {
  return IsDigit(c) || (c >= u'\u00BC' && c <= u'\u00BE') || (c >= u'\u2150' && c <= u'\u215E');
}

// The characters around the quote being judged: previous as already
// written, the next ones as they stand in the input (0 past its end).
struct Surroundings {
  char16_t previous;
  char16_t next;
  char16_t next2;
  char16_t next3;
};

char16_t DoubleQuote(const Surroundings& around, const QuoteSettings& settings, bool& open) {
  if (around.previous == u'\\') return u'"';
  if (IsNumberChar(around.previous) && (IsSpace(around.next) || IsLineBoundary(around.next))) {
    return settings.doublePrime;
  }
  if (open || (IsLineBoundary(around.next) && !IsLineEnd(around.previous))) {
    open = false;
    return settings.closeQuote;
  }
  open = true;
  return settings.openQuote;
}

char16_t Apostrophe(const char16_t* at, const Surroundings& around, const QuoteSettings& settings) {
  const char16_t previous = around.previous;
  const char16_t next = around.next;
  if (previous == u'\\') return u'\'';
  char16_t result;
  const bool followsText = IsGraph(previous) && previous != settings.openQuote;
  if (followsText && IsAlnum(previous) && IsAlpha(next)) {
    result = settings.apostrophe;
  } else if (followsText || (IsSpace(previous) && IsLineBoundary(next))) {
    result = settings.closeSingleQuote;
  } else {
    result = settings.openSingleQuote;
  }
  if (!IsAlpha(previous) && IsAlpha(next) && IsElision(at)) result = settings.apostrophe;
  if (IsVowel(previous) && IsVowel(next)) result = settings.okina;
  // A year cut short: '98.
  if (!IsAlnum(previous) && IsDigit(next) && IsDigit(around.next2) && !IsAlnum(around.next3)) {
    result = settings.apostrophe;
  }
  if (IsNumberChar(previous) && (IsNumberChar(next) || IsSpace(next) || IsLineBoundary(next))) {
    result = settings.prime;
  }
  return result;
}

}  // namespace

int TypographicQuotes(char16_t* line) {
  if (!line) return -1;
  if (!line[0]) return 0;
  const QuoteSettings settings = ReadQuoteSettings();
  ScratchLine result;
  char16_t previous = u' ';
  bool open = false;
  bool changed = false;
  for (const char16_t* p = line; *p;) {
    const char16_t c = *p;
    Surroundings around{previous, p[1], 0, 0};
    if (around.next) around.next2 = p[2];
    if (around.next2) around.next3 = p[3];
    char16_t replacement = c;
    int consumed = 1;
    if (c == u'"') {
      replacement = DoubleQuote(around, settings, open);
    } else if (c == u'\'') {
      replacement = Apostrophe(p, around, settings);
    } else if (c == u'-' && around.next == u'-' && previous != u'-' && around.next2 != u'-') {
      replacement = kEmDash;
      consumed = 2;
    } else if (IsLineEnd(c)) {
      open = false;
    }
    result.Append(replacement);
    if (replacement != c) changed = true;
    previous = replacement;
    p += consumed;
  }
  if (changed) result.CopyTo(line);
  return 0;
}

}  // namespace velmora::vatix
