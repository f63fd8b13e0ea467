#include <string_view>

#include "format/typographic_quotes.h"
#include "platform/char_class.h"

namespace velmora::vatix {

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

}  // namespace velmora::vatix
