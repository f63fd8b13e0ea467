#include "format/typographic_quotes.h"

#include "format/scratch_line.h"
#include "format/tabs_and_marks.h"
#include "platform/char_class.h"

namespace velmora::vatix {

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
