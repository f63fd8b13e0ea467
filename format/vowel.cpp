#include "format/typographic_quotes.h"
#include "platform/char_class.h"

namespace velmora::vatix {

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

}  // namespace velmora::vatix
